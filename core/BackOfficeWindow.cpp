/*
 * Edits the clinic's settings and the accounts' names and passwords through one connection and one
 * shared record set. The constructor builds the boxes, connects them and only then fills them,
 * because filling relies on the text signals: setting the account number is what loads an account.
 * The settings go through SaveSetting, which reports a failure of StoreSetting. For accounts,
 * LoadAdminRow leaves the stored password in AppState and the outcome of the read in accountRead_,
 * and SaveUserAccount relies on both. A method that opens the record set closes it before it
 * returns, since the next one opens it again.
 */
#include "core/BackOfficeWindow.h"
#include "core/AppState.h"
#include "core/data/StoredPassword.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Shown only: the focus passes it by on Tab and Enter.
QLineEdit* MakeShownBox(QWidget* parent, const QString& name) {
    QLineEdit* box = MakeReadOnlyBox(parent, name);
    // Click focus rather than no focus at all: the user can still click into the box, select its
    // text and copy it with the keyboard.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Follows the name of what was not stored, so it begins in mid-sentence; the text from
// FailureCause comes after it.
const QString NotStoredText = QStringLiteral("没有存入数据文件，请检查数据文件后重试。");
} // namespace

// 记录集1 takes 数据库连接1, so the connection must stay declared before it in the class: members are
// constructed in the order of their declaration.
BackOfficeWindow::BackOfficeWindow(QWidget* parent) : QDialog(parent), 记录集1(数据库连接1) {
    BuildLayout();

    connect(编辑框机构名称, &QLineEdit::textChanged, this, [this] { ShowUnchangedCue(编辑框机构名称); });
    connect(编辑框电话号码, &QLineEdit::textChanged, this, [this] { ShowUnchangedCue(编辑框电话号码); });
    // The number box drives the account: a change of its text, by InitBackOfficeWindow or by
    // StepAccount, loads the row. textChanged also reports a setText from code, which textEdited
    // would not.
    connect(编辑框序号, &QLineEdit::textChanged, this, [this] { LoadAdminRow(); });
    connect(按钮确定修改1, &QPushButton::clicked, this, [this] { SaveClinicName(); });
    connect(按钮确定修改2, &QPushButton::clicked, this, [this] { SavePhone(); });
    connect(按钮确定修改3, &QPushButton::clicked, this, [this] { SavePermissionPassword(); });
    connect(超级按钮上一条, &QPushButton::clicked, this, [this] { ShowPreviousAccount(); });
    connect(超级按钮下一条, &QPushButton::clicked, this, [this] { ShowNextAccount(); });
    connect(超级按钮确定保存, &QPushButton::clicked, this, [this] { SaveUserAccount(); });

    // Enter goes from box to button, and on a button presses it; typed entries survive Esc.
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    SetOuterSize(this, {520, 520}, true);

    InitBackOfficeWindow();
    编辑框机构名称->setFocus();
}

// Only makes and arranges the controls. No signal is connected yet, so nothing done here loads a
// row or colours a box.
void BackOfficeWindow::BuildLayout() {
    分组框机构名称 = MakeGroupBox(this, QStringLiteral("分组框机构名称"), QStringLiteral("机构名称修改"));
    编辑框机构名称 = MakeEdit(分组框机构名称, QStringLiteral("编辑框机构名称"));
    按钮确定修改1 = MakeButton(分组框机构名称, QStringLiteral("按钮确定修改1"), QStringLiteral("确定修改"));
    auto* nameRow = new QHBoxLayout(分组框机构名称);
    nameRow->addWidget(编辑框机构名称, 1);
    nameRow->addWidget(按钮确定修改1);

    分组框联系电话 = MakeGroupBox(this, QStringLiteral("分组框联系电话"), QStringLiteral("联系电话修改"));
    编辑框电话号码 = MakeEdit(分组框联系电话, QStringLiteral("编辑框电话号码"));
    SetInputRule(编辑框电话号码, InputRule::Digits);
    按钮确定修改2 = MakeButton(分组框联系电话, QStringLiteral("按钮确定修改2"), QStringLiteral("确定修改"));
    auto* phoneRow = new QHBoxLayout(分组框联系电话);
    phoneRow->addWidget(编辑框电话号码, 1);
    phoneRow->addWidget(按钮确定修改2);

    分组框权限密码 = MakeGroupBox(this, QStringLiteral("分组框权限密码"), QStringLiteral("权限密码修改"));
    标签新密码 = MakeLabel(分组框权限密码, QStringLiteral("标签新密码"), QStringLiteral("新密码"));
    编辑框1 = MakePasswordBox(分组框权限密码, QStringLiteral("编辑框1"));
    标签再输一遍 = MakeLabel(分组框权限密码, QStringLiteral("标签再输一遍"), QStringLiteral("再输一遍"));
    编辑框2 = MakePasswordBox(分组框权限密码, QStringLiteral("编辑框2"));
    按钮确定修改3 = MakeButton(分组框权限密码, QStringLiteral("按钮确定修改3"), QStringLiteral("确定修改"));
    auto* permission = new QGridLayout(分组框权限密码);
    permission->addWidget(标签新密码, 0, 0);
    permission->addWidget(编辑框1, 0, 1);
    permission->addWidget(标签再输一遍, 1, 0);
    permission->addWidget(编辑框2, 1, 1);
    permission->addWidget(按钮确定修改3, 1, 2);
    permission->setColumnStretch(1, 1);

    分组框用户名 = MakeGroupBox(this, QStringLiteral("分组框用户名"), QStringLiteral("用户名修改"));
    QWidget* group = 分组框用户名;
    标签序号 = MakeLabel(group, QStringLiteral("标签序号"), QStringLiteral("序 号"));
    编辑框序号 = MakeShownBox(group, QStringLiteral("编辑框序号"));
    编辑框序号->setAlignment(Qt::AlignCenter);
    标签用户名 = MakeLabel(group, QStringLiteral("标签用户名"), QStringLiteral("用户名"));
    编辑框用户名 = MakeEdit(group, QStringLiteral("编辑框用户名"));
    标签用户级别 = MakeLabel(group, QStringLiteral("标签用户级别"), QStringLiteral("用户级别"));
    编辑框用户级别 = MakeShownBox(group, QStringLiteral("编辑框用户级别"));
    标签旧密码 = MakeLabel(group, QStringLiteral("标签旧密码"), QStringLiteral("旧密码"));
    编辑框旧密码 = MakePasswordBox(group, QStringLiteral("编辑框旧密码"));
    标签账户新密码 = MakeLabel(group, QStringLiteral("标签账户新密码"), QStringLiteral("新密码"));
    编辑框新密码 = MakePasswordBox(group, QStringLiteral("编辑框新密码"));
    超级按钮上一条 = MakeButton(group, QStringLiteral("超级按钮上一条"), QStringLiteral("上一条"));
    超级按钮上一条->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    超级按钮下一条 = MakeButton(group, QStringLiteral("超级按钮下一条"), QStringLiteral("下一条"));
    超级按钮下一条->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    超级按钮确定保存 = MakeButton(group, QStringLiteral("超级按钮确定保存"), QStringLiteral("确定保存"));
    超级按钮确定保存->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    标签注意 = MakeLabel(group, QStringLiteral("标签注意"),
                         QStringLiteral(" 注意：修改成功后请牢记用户名和密码，序号、用户级别不可修改！"));
    标签注意->setWordWrap(true);

    auto* account = new QGridLayout(group);
    // One grid row for each pair, label in column 0 and box in column 1. With five pairs
    // rows.size() is 5, so the buttons land in row 5 and the note in row 6, both across two
    // columns; a pair added here moves them down by itself.
    const QList<QPair<QLabel*, QLineEdit*>> rows = {{标签序号, 编辑框序号},
                                                    {标签用户名, 编辑框用户名},
                                                    {标签用户级别, 编辑框用户级别},
                                                    {标签旧密码, 编辑框旧密码},
                                                    {标签账户新密码, 编辑框新密码}};
    for (int i = 0; i < rows.size(); ++i) {
        account->addWidget(rows[i].first, i, 0);
        account->addWidget(rows[i].second, i, 1);
    }
    account->setColumnStretch(1, 1);
    // Made without a parent, since the group already has its grid as layout; addLayout below hands
    // this one to the grid.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(超级按钮上一条);
    buttons->addWidget(超级按钮下一条);
    buttons->addStretch(1);
    buttons->addWidget(超级按钮确定保存);
    account->addLayout(buttons, rows.size(), 0, 1, 2);
    account->addWidget(标签注意, rows.size() + 1, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* box : {分组框机构名称, 分组框联系电话, 分组框权限密码, 分组框用户名})
        layout->addWidget(box);
    layout->addStretch(1);

    // The road through the window: each box, then the button that stores it; an account's
    // boxes lead to 确定保存, the stepping buttons come after it.
    SetTabChain({编辑框机构名称, 按钮确定修改1, 编辑框电话号码, 按钮确定修改2, 编辑框1, 编辑框2,
                 按钮确定修改3, 编辑框用户名, 编辑框旧密码, 编辑框新密码, 超级按钮确定保存, 超级按钮上一条,
                 超级按钮下一条});
}

// Fills the two setting boxes and then loads the first account. Both settings are read and shown
// before a message appears, so the boxes are already filled when a failure is reported.
void BackOfficeWindow::InitBackOfficeWindow() {
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统 后台管理"));
    // The result is not tested because the window is built either way; the IsOpen() tests here and
    // in LoadAdminRow keep the later reads from reporting the same failure again.
    ConnectOrReport(数据库连接1, this, QStringLiteral("提示！"));
    记录集1.Bind(数据库连接1);

    QString name;
    QString phone;
    const QString nameFailure = ReadSetting(QStringLiteral("机构名称"), &name);
    const QString phoneFailure = ReadSetting(QStringLiteral("联系电话"), &phone);
    AppState.BackOfficeClinicName = name;
    编辑框机构名称->setText(AppState.BackOfficeClinicName);
    ShowUnchangedCue(编辑框机构名称); // an empty text sets no change of the empty box
    AppState.BackOfficePhone = phone;
    编辑框电话号码->setText(AppState.BackOfficePhone);
    ShowUnchangedCue(编辑框电话号码);
    // A file that cannot be opened was said once, by the connect.
    for (const QString& failure : {nameFailure, phoneFailure})
        if (数据库连接1.IsOpen() && !failure.isEmpty())
            ShowMessage(failure, 16, QStringLiteral("提示！"), this);

    // Changes the empty box to 1, which loads account 1 through the textChanged slot. Setting a
    // text the box already holds would emit nothing and load nothing.
    编辑框序号->setText(QStringLiteral("1"));
}

// Writes *value on every path, empty when nothing was read, so the caller can put it in a box
// before looking at the returned message. The message is made before Close(), while the record set
// can still tell a failed read from an empty table.
QString BackOfficeWindow::ReadSetting(const QString& table, QString* value) {
    const bool opened = 记录集1.OpenTable(table);
    const bool read = opened && 记录集1.HasRow();
    // A read that could not be done is no missing row.
    const QString failure =
        read ? QString()
        : !opened || 记录集1.Failed()
            ? ReadFailureText(数据库连接1, table)
            : table + QStringLiteral("读取失败：数据文件中没有") + table + QStringLiteral("。");
    *value = read ? 记录集1.ReadText(table) : QString();
    记录集1.Close();
    return failure;
}

// Reads and rewrites the row within one transaction. Each && stops at the first step that fails,
// so Commit() is reached only when all of them worked; otherwise the unit ends uncommitted.
bool BackOfficeWindow::StoreSetting(const QString& table, const QString& value) {
    // The write lock before the row is read: a read held first is not raised to a write while
    // another program writes, and the save would fail at once instead of waiting for it.
    Transaction unit(数据库连接1);
    const bool stored =
        unit.IsActive() && 记录集1.OpenTable(table) && 记录集1.WriteText(table, value) && 记录集1.Update();
    // Reached on success and failure alike, so the record set is free for the next method whatever
    // the outcome.
    记录集1.Close();
    return stored && unit.Commit();
}

// Only the failure text is common to the settings; each caller words its own success message. For
// 联系电话 the text starts with 修改失败！联系电话没有存入数据文件 and ends with the cause.
bool BackOfficeWindow::SaveSetting(const QString& table, const QString& value, const QString& title) {
    if (StoreSetting(table, value)) return true;
    ShowMessage(QStringLiteral("修改失败！") + table + NotStoredText + FailureCause(数据库连接1), 16, title,
                this);
    return false;
}

// Fills the group from the row with the number in the box. Without a row it empties the boxes and
// the password reference, so nothing of the account shown before stays under the new number, and
// accountRead_ becomes false, which makes SaveUserAccount refuse.
void BackOfficeWindow::LoadAdminRow() {
    const QString number = 编辑框序号->text();
    // The number is bound to the question mark, not pasted into the SQL; toInt() gives 0 for a
    // text that is no number.
    const bool opened = 记录集1.Open(QStringLiteral("select * from admin where 编号 = ?"), {number.toInt()});
    const bool read = opened && 记录集1.HasRow();
    编辑框用户名->setText(read ? 记录集1.ReadText(QStringLiteral("用户名")) : QString());
    编辑框用户级别->setText(read ? 记录集1.ReadText(QStringLiteral("权限")) : QString());
    // The reference of the old-password test; it is never shown.
    AppState.ShownAccountPassword = read ? 记录集1.ReadText(QStringLiteral("密码")) : QString();
    记录集1.Close();
    accountRead_ = read;
    // The cause is taken here, at the read it belongs to, because SaveUserAccount may show it much
    // later, after other work on the connection.
    accountFailure_ = read ? QString() : FailureCause(数据库连接1);
    if (read || !数据库连接1.IsOpen()) return;
    if (opened)
        ShowMessage(QStringLiteral("第 %1 号用户账户读取失败：数据文件中没有这个账户。").arg(number), 16,
                    QStringLiteral("提示!"), this);
    else
        ShowReadFailure(数据库连接1, QStringLiteral("第 %1 号用户账户").arg(number), this,
                        QStringLiteral("提示!"));
}

// Moves the number by one within 1 to 3 and leaves the loading to the textChanged slot. At 1 a
// step back and at 3 a step on only show a message. From 2, by = +1 sets 3, and the row of account
// 3 has been read by the time setText returns.
void BackOfficeWindow::StepAccount(int by) {
    const double n = 编辑框序号->text().toDouble();
    // The number is compared as a double, hence the tolerance: a box showing 1 gives a difference
    // of 0, one showing 2 gives 1, so only the end of the range matches.
    if (by < 0 && std::fabs(n - 1) < 0.0000001) {
        ShowMessage(QStringLiteral("已是第一条"), 0, QStringLiteral("提示!"), this);
        return;
    }
    if (by > 0 && std::fabs(n - 3) < 0.0000001) {
        ShowMessage(QStringLiteral("已是最后第一条"), 0, QStringLiteral("提示!"), this);
        return;
    }
    编辑框序号->setText(QString::number(qRound(n) + by));
    // Passwords typed for the account just left must not be used for the new one. The user name
    // needs no clearing, as the load has already replaced it.
    编辑框旧密码->clear();
    编辑框新密码->clear();
}

void BackOfficeWindow::ShowPreviousAccount() {
    StepAccount(-1);
}

void BackOfficeWindow::ShowNextAccount() {
    StepAccount(+1);
}

// Checks the boxes, the form of the name, the old password and then all accounts; each refusal
// returns before anything is written. The number box names the row throughout, so the update goes
// to the account that LoadAdminRow read last.
void BackOfficeWindow::SaveUserAccount() {
    for (QLineEdit* box : {编辑框用户名, 编辑框旧密码, 编辑框新密码}) {
        if (box->text().isEmpty()) {
            ShowMessage(QStringLiteral("请完善各项资料"), 48, QStringLiteral("提示!"), this);
            box->setFocus();
            return;
        }
    }
    const QString userName = 编辑框用户名->text();
    // A name no one could type at the login, or tell apart from another on the screen.
    if (userName.trimmed().isEmpty() || HasControlCharacter(userName)) {
        ShowMessage(userName.trimmed().isEmpty()
                        ? QStringLiteral("用户名不能只有空格，请输入用户名！")
                        : QStringLiteral("用户名不能含有换行、制表符等控制字符，请修改后再保存！"),
                    48, QStringLiteral("提示!"), this);
        FocusAndSelect(编辑框用户名);
        return;
    }
    const QString newPassword = 编辑框新密码->text();
    // An account that was not read has no password to compare: that is no wrong old password.
    if (!accountRead_) {
        ShowMessage(
            QStringLiteral("第 %1 号用户账户没有读取，用户名和密码没有修改。").arg(编辑框序号->text()) +
                accountFailure_,
            16, QStringLiteral("用户名及密码修改失败！"), this);
        return;
    }
    // ShownAccountPassword holds the stored form, which this window writes with HashPassword, so
    // the typed text is tested with PasswordMatches and not with ==.
    if (!PasswordMatches(编辑框旧密码->text(), AppState.ShownAccountPassword)) {
        ShowMessage(QStringLiteral("旧密码不正确"), 48, QStringLiteral("提示!"), this);
        FocusAndSelect(编辑框旧密码);
        return;
    }

    // Every account takes part, the shown one too: its present name and password are a duplicate.
    const bool opened = 记录集1.OpenTable(QStringLiteral("admin"));
    // With a table that did not open the count is 0: the loop is skipped and the test of walked
    // below reports the failure.
    const int rows = opened ? 记录集1.RecordCount() : 0;
    for (int i = 0; i < rows; ++i, 记录集1.Next()) {
        // Only the pair of name and password must be unique. Two accounts may share a name if
        // their passwords differ, since the login goes on to the next row after a password that
        // does not match. The name is tested first, so PasswordMatches runs only for rows with the
        // same name.
        if (记录集1.ReadText(QStringLiteral("用户名")) == userName &&
            PasswordMatches(newPassword, 记录集1.ReadText(QStringLiteral("密码")))) {
            记录集1.Close();
            ShowMessage(QStringLiteral("用户名和密码有重复，请修改密码或用户名！"), 16,
                        QStringLiteral("用户名及密码修改失败！"), this);
            FocusAndSelect(编辑框新密码);
            return;
        }
    }
    // A walk that stopped early may have missed the duplicate.
    const bool walked = opened && !记录集1.Failed();
    记录集1.Close();
    if (!walked) {
        ShowMessage(QStringLiteral("用户账户读取失败，用户名和密码没有修改。") + FailureCause(数据库连接1),
                    16, QStringLiteral("用户名及密码修改失败！"), this);
        return;
    }

    // The number passed with the question and the constant compared belong together: 33 goes with
    // MessageOk here, 36 and 68 go with MessageYes elsewhere in this window.
    if (ShowMessage(QStringLiteral("您确定要修改用户名或密码吗？"), 33, QStringLiteral("提示!"), this) !=
        MessageOk)
        return;
    // An update whose where clause matches no row still runs without an error, so success also
    // needs exactly one changed row. The values follow the order of the question marks: name, hash
    // of the new password, number.
    const bool stored = 记录集1.Open(QStringLiteral("update admin set 用户名 = ?, 密码 = ? where 编号 = ?"),
                                     {userName, HashPassword(newPassword), 编辑框序号->text().toInt()}) &&
                        记录集1.ChangedRows() == 1;
    记录集1.Close();
    if (!stored) {
        ShowMessage(QStringLiteral("用户名和密码") + NotStoredText + FailureCause(数据库连接1), 16,
                    QStringLiteral("用户名及密码修改失败！"), this);
        return;
    }
    if (ShowMessage(QStringLiteral("密码修改成功，请牢记!立即重启软件生效吗？"), 68, QStringLiteral("提示!"),
                    this) == MessageYes) {
        // exit() only tells the event loop to end and then returns, so without the return below
        // close() would run as well.
        QCoreApplication::exit(0);
        return;
    }
    close();
}

// AppState.ClinicName is not touched by a save: the windows go on showing the old name, as the
// last message tells the user.
void BackOfficeWindow::SaveClinicName() {
    const QString name = 编辑框机构名称->text();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("机构名称不能为空！"), 0, QStringLiteral("提示！"), this);
        编辑框机构名称->setFocus();
        return;
    }
    if (name == AppState.ClinicName) return;
    if (ShowMessage(QStringLiteral("您确定要修改机构名称吗？"), 36, QStringLiteral("警告！"), this) !=
        MessageYes)
        return;
    if (!SaveSetting(QStringLiteral("机构名称"), name, QStringLiteral("提示！"))) return;
    ShowMessage(QStringLiteral("修改成功！重新打开软件后生效。"), 0, QStringLiteral("提示！"), this);
}

// The unchanged test comes before the empty one, the reverse of SaveClinicName, so an empty box
// returns without a message when no telephone was read.
void BackOfficeWindow::SavePhone() {
    const QString phone = 编辑框电话号码->text();
    if (phone == AppState.BackOfficePhone) return;
    if (phone.isEmpty()) {
        ShowMessage(QStringLiteral("电话号码不能为空！"), 0, QStringLiteral("提示！"), this);
        编辑框电话号码->setFocus();
        return;
    }
    if (ShowMessage(QStringLiteral("您确定要修改联系电话吗？"), 36, QString(), this) != MessageYes) return;
    if (!SaveSetting(QStringLiteral("联系电话"), phone, QStringLiteral("提示"))) return;
    ShowMessage(QStringLiteral("联系电话修改成功！重新打开本软件后生效！"), 48, QStringLiteral("提示"), this);
}

// The empty test comes before the comparison, so two empty boxes are reported as empty and not
// accepted as equal. Only the hash reaches the data file. The password in force is not compared,
// so entering the same one again stores it anew.
void BackOfficeWindow::SavePermissionPassword() {
    const QString password = 编辑框1->text();
    if (password.isEmpty() || 编辑框2->text().isEmpty()) {
        ShowMessage(QStringLiteral("密码内容不能为空！"), 0, QStringLiteral("提示！"), this);
        (password.isEmpty() ? 编辑框1 : 编辑框2)->setFocus();
        return;
    }
    if (password != 编辑框2->text()) {
        ShowMessage(QStringLiteral("两次输入不一致！"), 0, QStringLiteral("提示！"), this);
        FocusAndSelect(编辑框2);
        return;
    }
    if (!SaveSetting(QStringLiteral("权限密码"), HashPassword(password), QStringLiteral("提示！"))) return;
    ShowMessage(QStringLiteral("修改成功！重新打开本软件后生效。"), 0, QStringLiteral("提示！"), this);
}

// The name box is compared with AppState.ClinicName and any other box with the telephone, so a
// further box with a cue needs its own case here. It runs at each change: a character typed and
// deleted again turns the box white and back to grey.
void BackOfficeWindow::ShowUnchangedCue(QLineEdit* box) {
    const QString& inForce = box == 编辑框机构名称 ? AppState.ClinicName : AppState.BackOfficePhone;
    if (box->text() == inForce)
        SetBoxColours(box, 0x808080, 0xECECEC);
    else
        SetBoxColours(box, 0x000000, 0xFFFFFF);
}
