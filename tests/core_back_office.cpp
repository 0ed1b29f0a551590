// The back office: the clinic name, telephone and permission password, and the three accounts
// with their passwords stored hashed; the grey cue of unchanged boxes; a success message only
// after the row was really stored.
#include "core/AppState.h"
#include "core/BackOfficeWindow.h"
#include "core/data/NewDataFile.h"
#include "core/data/StoredPassword.h"
#include "core/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// IsGrey asks for both colours of this pair and IsWhite for both of white and black, so a box with
// only its background or only its text recoloured passes neither check.
const QColor Grey(236, 236, 236);
const QColor GreyText(128, 128, 128);

// As the main window leaves the state when the back office opens.
void StartAsMainWindowDoes(TestDataFolder& data) {
    // The name and telephone come from the data file just made, so the TestDataFolder must exist
    // first, and this must run before the window is built: the window's grey or white cue is
    // judged against these values. AppState is shared by all tests here, so each one sets it
    // again.
    AppState.ClinicName = data.Scalar("select 机构名称 from 机构名称");
    AppState.ClinicPhone = data.Scalar("select 联系电话 from 联系电话");
    AppState.Role = QStringLiteral("管理员");
}
bool IsGrey(QLineEdit* box) {
    return box->palette().color(QPalette::Base) == Grey && box->palette().color(QPalette::Text) == GreyText;
}
bool IsWhite(QLineEdit* box) {
    return box->palette().color(QPalette::Base) == QColor(Qt::white) &&
           box->palette().color(QPalette::Text) == QColor(Qt::black);
}
// Returns the column as it is stored, a hash or plain text, so comparing two results also shows a
// password that was written again: a new hash of the same password would normally have another
// salt and so another text.
QString StoredPasswordOf(TestDataFolder& data, int account) {
    return data.Scalar("select 密码 from admin where 编号 = ?", {account});
}
// setText replaces the whole text without going through key input, so it can also put in text that
// could not be typed, such as the control characters in unusableUserNames.
void FillAccount(BackOfficeWindow& w, const QString& name, const QString& old, const QString& fresh) {
    w.编辑框用户名->setText(name);
    w.编辑框旧密码->setText(old);
    w.编辑框新密码->setText(fresh);
}
} // namespace

// Each test builds its own data folder, then sets the state, then starts the message recorder
// where it needs one, and builds the window last. The recorder has to be there before the window,
// because opening can already show a message, as in unreadableDataFileIsReported. Destruction runs
// the other way, so the window goes before the recorder and the data.
class BackOfficeTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnAccountOneWithGreyBoxes();
    void cueFollowsTheTextInForce();
    void stepsBetweenTheThreeAccounts();
    void accountRefusals_data();
    void accountRefusals();
    void unusableUserNames_data();
    void unusableUserNames();
    void savesAccountHashed();
    void sameNameWithAnotherPasswordIsAccepted();
    void failedAccountUpdateSaysSo();
    void clinicNameAndPhone();
    void permissionPassword();
    void settingWithoutItsRowIsNoSuccess_data();
    void settingWithoutItsRowIsNoSuccess();
    void unreadableDataFileIsReported();
};

void BackOfficeTest::opensOnAccountOneWithGreyBoxes() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    QCOMPARE(w.windowTitle(), AppState.ClinicName + QStringLiteral("业务管理系统 后台管理"));
    QCOMPARE(w.编辑框机构名称->text(), AppState.ClinicName);
    QCOMPARE(w.编辑框电话号码->text(), AppState.ClinicPhone);
    // The values read from the table on opening are held apart from the ones in force. They agree
    // here because nothing has changed the table since the start.
    QCOMPARE(AppState.BackOfficeClinicName, AppState.ClinicName);
    QCOMPARE(AppState.BackOfficePhone, AppState.ClinicPhone);
    QVERIFY(IsGrey(w.编辑框机构名称));
    QVERIFY(IsGrey(w.编辑框电话号码));
    QCOMPARE(w.编辑框序号->text(), QStringLiteral("1"));
    // Accounts are numbered from 1 but InitialAccounts() is indexed from 0, so account 1 is entry
    // 0.
    QCOMPARE(w.编辑框用户名->text(), InitialAccounts()[0].userName);
    QCOMPARE(w.编辑框用户级别->text(), InitialAccounts()[0].role);
    // The state holds the password column's stored text, not a password someone typed.
    QCOMPARE(AppState.ShownAccountPassword, StoredPasswordOf(data, 1));
    // No password, stored or typed, is in any box.
    for (QLineEdit* box : {w.编辑框1, w.编辑框2, w.编辑框旧密码, w.编辑框新密码}) {
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->echoMode(), QLineEdit::Password);
    }
    // This goes over every line edit in the window, not just the password boxes above, so a hash
    // put by mistake in the name or level box is found too.
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        QVERIFY(!box->text().contains(QStringLiteral("$argon2")));
    QVERIFY(messages.boxes.isEmpty());
}

void BackOfficeTest::cueFollowsTheTextInForce() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    // The name in force is the one read at start, not what the table holds now.
    data.Exec("update 机构名称 set 机构名称 = '新名诊所'");
    BackOfficeWindow w;
    // The box was filled from the table with 新名诊所 while AppState.ClinicName still holds the name
    // read before the update, so the two differ and the box opens white.
    QVERIFY(IsWhite(w.编辑框机构名称));
    w.编辑框机构名称->setText(AppState.ClinicName);
    QVERIFY(IsGrey(w.编辑框机构名称));
    // setText leaves the cursor at the end, so the key adds one letter after the name and one
    // Backspace restores exactly the name in force.
    QTest::keyClick(w.编辑框机构名称, Qt::Key_A);
    QVERIFY(IsWhite(w.编辑框机构名称));
    QTest::keyClick(w.编辑框机构名称, Qt::Key_Backspace);
    QVERIFY(IsGrey(w.编辑框机构名称));

    QTest::keyClicks(w.编辑框电话号码, QStringLiteral("9"));
    QVERIFY(IsWhite(w.编辑框电话号码));
    // The box takes digits only as typed; the stored telephone with its dash is shown whole.
    QTest::keyClicks(w.编辑框电话号码, QStringLiteral("x-"));
    // Only the 9 got in; x and the dash were dropped as they were typed. That is why a single
    // Backspace below brings back the stored number and the grey cue.
    QCOMPARE(w.编辑框电话号码->text(), AppState.ClinicPhone + QStringLiteral("9"));
    QTest::keyClick(w.编辑框电话号码, Qt::Key_Backspace);
    QVERIFY(IsGrey(w.编辑框电话号码));
}

void BackOfficeTest::stepsBetweenTheThreeAccounts() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    // The typed passwords are there to show the difference between a refused step, which keeps
    // them, and a real step, which empties both boxes.
    FillAccount(w, QStringLiteral("admin"), QStringLiteral("old"), QStringLiteral("new"));

    w.超级按钮上一条->click();
    QCOMPARE(messages.Texts(), QStringList{"已是第一条"});
    QCOMPARE(messages.boxes[0].title, QStringLiteral("提示!"));
    // Nothing moved: the typed passwords stay.
    QCOMPARE(w.编辑框序号->text(), QStringLiteral("1"));
    QCOMPARE(w.编辑框旧密码->text(), QStringLiteral("old"));
    QCOMPARE(w.编辑框新密码->text(), QStringLiteral("new"));

    // Two clicks go from account 1 to 2 and then 3; account 2 is compared with
    // InitialAccounts()[1] and account 3 with InitialAccounts()[2].
    for (int account : {2, 3}) {
        w.超级按钮下一条->click();
        QCOMPARE(w.编辑框序号->text(), QString::number(account));
        QCOMPARE(w.编辑框用户名->text(), InitialAccounts()[account - 1].userName);
        QCOMPARE(w.编辑框用户级别->text(), InitialAccounts()[account - 1].role);
        QCOMPARE(AppState.ShownAccountPassword, StoredPasswordOf(data, account));
        QVERIFY(w.编辑框旧密码->text().isEmpty());
        QVERIFY(w.编辑框新密码->text().isEmpty());
    }
    // The recorder still holds the message from the refused step back, so it is emptied to let the
    // next comparison expect exactly one text.
    messages.Clear();
    w.超级按钮下一条->click();
    QCOMPARE(messages.Texts(), QStringList{"已是最后第一条"});
    QCOMPARE(w.编辑框序号->text(), QStringLiteral("3"));
    w.超级按钮上一条->click();
    QCOMPARE(w.编辑框用户名->text(), InitialAccounts()[1].userName);
}

// Each row differs from an acceptable change in one respect. Missing or wrong input is expected
// with flags 48, and a name and password pair already in use with flags 16.
void BackOfficeTest::accountRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("flags");
    const QString password = InitialAccounts()[0].password;
    QTest::newRow("empty name") << "" << password << "x1"
                                << "请完善各项资料" << 48;
    QTest::newRow("empty old") << "admin"
                               << ""
                               << "x1"
                               << "请完善各项资料" << 48;
    QTest::newRow("empty new") << "admin" << password << ""
                               << "请完善各项资料" << 48;
    QTest::newRow("wrong old") << "admin"
                               << "654321"
                               << "x1"
                               << "旧密码不正确" << 48;
    // The added A makes the text wrong even if the password has no letters for toUpper to change:
    // 1234 would become 1234A.
    QTest::newRow("old differs in case") << "admin" << password.toUpper() + "A"
                                         << "x1"
                                         << "旧密码不正确" << 48;
    QTest::newRow("own name and password")
        << "admin" << password << password << "用户名和密码有重复，请修改密码或用户名！" << 16;
    // It is the pair that is refused, not the name alone: the old password is right and the new
    // one is what account 2 already uses with that name. sameNameWithAnotherPasswordIsAccepted
    // covers the repeated name with a different password.
    QTest::newRow("another account's name and password")
        << InitialAccounts()[1].userName << password << InitialAccounts()[1].password
        << "用户名和密码有重复，请修改密码或用户名！" << 16;
}

void BackOfficeTest::accountRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, message);
    QFETCH(int, flags);
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    // Read before the click, so the comparison after it proves that a refused save wrote nothing.
    const QString before = StoredPasswordOf(data, 1);
    FillAccount(w, name, old, fresh);
    w.超级按钮确定保存->click();
    // The list must hold this one message and no other, so the refusal has to come before the
    // question whether to change the account.
    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(messages.boxes[0].flags, flags);
    QCOMPARE(StoredPasswordOf(data, 1), before);
    QCOMPARE(w.编辑框新密码->text(), fresh);
}

// A user name no one could type at the login, or tell apart from another: refused before the old
// password is asked for, with the name selected.
void BackOfficeTest::unusableUserNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString blanks = QStringLiteral("用户名不能只有空格，请输入用户名！");
    const QString controls = QStringLiteral("用户名不能含有换行、制表符等控制字符，请修改后再保存！");
    QTest::newRow("blanks") << "   " << blanks;
    // U+3000 is the wide blank of Chinese input; a name made of it looks empty just as one of
    // ordinary blanks does.
    QTest::newRow("full-width blanks") << QString(2, QChar(0x3000)) << blanks;
    QTest::newRow("a tab") << "ad\tmin" << controls;
    // The NUL is added as a QChar because a plain string literal converted to QString would end at
    // it and leave only "ad".
    QTest::newRow("a NUL") << QString("ad") + QChar(0) + "min" << controls;
    QTest::newRow("a line break at the end") << "admin\r\n" << controls;
    // The escape character is not a blank, so this name is not blanks only and gets the control
    // character message. The blank after \x1b also ends the hex escape in the literal.
    QTest::newRow("blanks and an escape") << " \x1b " << controls;
}

void BackOfficeTest::unusableUserNames() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    w.show();
    // Name and password are joined into one text, so a single comparison later shows that neither
    // column changed.
    const QString before = data.Scalar("select 用户名||'|'||密码 from admin where 编号 = 1");
    // The old password is wrong on purpose: if it were checked before the name, the message would
    // be 旧密码不正确 instead.
    FillAccount(w, name, QStringLiteral("wrong"), QStringLiteral("x1"));
    w.超级按钮确定保存->click();
    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(messages.boxes[0].flags, 48);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("提示!"));
    // A widget has focus only while its window is active, so the check lets an inactive window
    // pass; the selected text below is checked in either case.
    QVERIFY(w.编辑框用户名->hasFocus() || !w.isActiveWindow());
    QCOMPARE(w.编辑框用户名->selectedText(), name);
    QCOMPARE(data.Scalar("select 用户名||'|'||密码 from admin where 编号 = 1"), before);
}

void BackOfficeTest::savesAccountHashed() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    // An older data file keeps a plain password: that text is the old password.
    data.Exec("update admin set 密码 = 'Plain1' where 编号 = 2");
    MessageRecorder messages;
    BackOfficeWindow w;
    w.show();
    // Account 2 is read on this step, after the update above, so the window works with the plain
    // password.
    w.超级按钮下一条->click();

    FillAccount(w, QStringLiteral("zhang"), QStringLiteral("Plain1"), QStringLiteral("s3cret"));
    // An answer is given ahead of the question it is for. Cancel here must leave the row as it
    // was, still with the plain text.
    messages.Answer(MessageCancel);
    w.超级按钮确定保存->click();
    QCOMPARE(messages.Texts(), QStringList{"您确定要修改用户名或密码吗？"});
    QCOMPARE(StoredPasswordOf(data, 2), QStringLiteral("Plain1"));

    messages.Clear();
    // The answers are used in the order given: OK for the question whether to change the account,
    // then No for the question whether to restart.
    messages.Answer(MessageOk);
    messages.Answer(MessageNo);
    w.超级按钮确定保存->click();
    QCOMPARE(messages.Texts(),
             (QStringList{"您确定要修改用户名或密码吗？", "密码修改成功，请牢记!立即重启软件生效吗？"}));
    QCOMPARE(messages.boxes[1].flags, 68);
    QCOMPARE(data.Scalar("select 用户名 from admin where 编号 = 2"), QStringLiteral("zhang"));
    const QString stored = StoredPasswordOf(data, 2);
    QVERIFY(IsHashedPassword(stored));
    QVERIFY(!stored.contains(QStringLiteral("s3cret")));
    // The salt makes the hash unpredictable, so it can't be compared with a fixed text; it is
    // checked by matching the new password against it.
    QVERIFY(PasswordMatches(QStringLiteral("s3cret"), stored));
    // The other accounts are untouched; No closed the window.
    QCOMPARE(data.Scalar("select 用户名 from admin where 编号 = 1"), InitialAccounts()[0].userName);
    QVERIFY(!w.isVisible());
    for (const MessageRecorder::Box& box : messages.boxes)
        QVERIFY(!box.text.contains(QStringLiteral("s3cret")) && !box.text.contains(QStringLiteral("Plain1")));

    // Opened again it shows account 1.
    BackOfficeWindow again;
    QCOMPARE(again.编辑框序号->text(), QStringLiteral("1"));
}

void BackOfficeTest::sameNameWithAnotherPasswordIsAccepted() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    messages.Answer(MessageOk);
    messages.Answer(MessageNo);
    BackOfficeWindow w;
    w.超级按钮下一条->click();
    FillAccount(w, InitialAccounts()[0].userName, InitialAccounts()[1].password, QStringLiteral("other"));
    w.超级按钮确定保存->click();
    QCOMPARE(messages.boxes.size(), 2);
    // Accounts 1 and 2 now both have this name, which only their passwords tell apart.
    QCOMPARE(data.Scalar("select count(*) from admin where 用户名 = ?", {InitialAccounts()[0].userName}),
             QStringLiteral("2"));
}

void BackOfficeTest::failedAccountUpdateSaysSo() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    // The trigger aborts every update of admin but leaves reading alone, so the window opens and
    // accepts the old password as usual and only the write fails.
    data.Exec("create trigger keep_admin before update on admin begin select raise(abort, 'read only'); end");
    MessageRecorder messages;
    BackOfficeWindow w;
    w.show();
    FillAccount(w, QStringLiteral("root"), InitialAccounts()[0].password, QStringLiteral("n3w"));
    w.超级按钮确定保存->click();
    // The first box is the question, which goes ahead without a prepared answer, and the second
    // reports the failure.
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes[1].flags, 16);
    QCOMPARE(messages.boxes[1].title, QStringLiteral("用户名及密码修改失败！"));
    QVERIFY(!messages.LastText().contains(QStringLiteral("n3w")));
    // After a failure the window stays open with the typed name and password, so the user can try
    // again; after a success, No closes it.
    QVERIFY(w.isVisible());
    QCOMPARE(w.编辑框用户名->text(), QStringLiteral("root"));
    QCOMPARE(w.编辑框新密码->text(), QStringLiteral("n3w"));
    QCOMPARE(data.Scalar("select 用户名 from admin where 编号 = 1"), InitialAccounts()[0].userName);
}

void BackOfficeTest::clinicNameAndPhone() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;

    // Unchanged: no question; empty: refused.
    w.按钮确定修改1->click();
    w.按钮确定修改2->click();
    QVERIFY(messages.boxes.isEmpty());
    w.编辑框机构名称->clear();
    w.按钮确定修改1->click();
    w.编辑框电话号码->clear();
    w.按钮确定修改2->click();
    QCOMPARE(messages.Texts(), (QStringList{"机构名称不能为空！", "电话号码不能为空！"}));

    // No keeps the stored name; Yes stores it, and a second click asks and writes again.
    messages.Clear();
    w.编辑框机构名称->setText(QStringLiteral("康宁诊所"));
    // Only the first question gets a prepared answer. The later clicks have none and the recorder
    // lets them go on as if Yes had been chosen.
    messages.Answer(MessageNo);
    w.按钮确定修改1->click();
    QCOMPARE(data.Scalar("select 机构名称 from 机构名称"), AppState.ClinicName);
    w.按钮确定修改1->click();
    QCOMPARE(data.Scalar("select 机构名称 from 机构名称"), QStringLiteral("康宁诊所"));
    // The table already holds 康宁诊所, so another value is put in behind the window's back; otherwise
    // a second click that wrote nothing would look the same as one that wrote.
    data.Exec("update 机构名称 set 机构名称 = 'x'");
    w.按钮确定修改1->click();
    QCOMPARE(data.Scalar("select 机构名称 from 机构名称"), QStringLiteral("康宁诊所"));
    // Five texts for three clicks: the question alone for No, then the question and the success
    // message for each of the two that stored the name.
    QCOMPARE(messages.Texts(), (QStringList{"您确定要修改机构名称吗？", "您确定要修改机构名称吗？",
                                            "修改成功！重新打开软件后生效。", "您确定要修改机构名称吗？",
                                            "修改成功！重新打开软件后生效。"}));
    QCOMPARE(messages.boxes[0].flags, 36);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("警告！"));
    // The name in force is unchanged until the next start: the box stays white.
    QVERIFY(IsWhite(w.编辑框机构名称));
    QCOMPARE(AppState.ClinicName, data.Scalar("select '阳光诊所'"));

    messages.Clear();
    w.编辑框电话号码->setText(QStringLiteral("88886666"));
    w.按钮确定修改2->click();
    QCOMPARE(data.Scalar("select 联系电话 from 联系电话"), QStringLiteral("88886666"));
    QCOMPARE(messages.Texts(),
             (QStringList{"您确定要修改联系电话吗？", "联系电话修改成功！重新打开本软件后生效！"}));
    QCOMPARE(messages.boxes[0].title, QString());
    QCOMPARE(messages.boxes[1].flags, 48);

    // Opened again, the telephone read now is the one in force (grey); the name still differs.
    BackOfficeWindow again;
    QVERIFY(IsGrey(again.编辑框电话号码));
    // The table now holds 康宁诊所, while AppState.ClinicName is still 阳光诊所.
    QVERIFY(IsWhite(again.编辑框机构名称));
}

void BackOfficeTest::permissionPassword() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    const QString before = data.Scalar("select 权限密码 from 权限密码");
    w.编辑框1->setText(QStringLiteral("2468"));
    // The second box is still empty, so this click is refused for that; the next one, with 2468
    // against 2469, is refused because the two differ.
    w.按钮确定修改3->click();
    w.编辑框2->setText(QStringLiteral("2469"));
    w.按钮确定修改3->click();
    QCOMPARE(messages.Texts(), (QStringList{"密码内容不能为空！", "两次输入不一致！"}));
    QCOMPARE(data.Scalar("select 权限密码 from 权限密码"), before);
    QCOMPARE(w.编辑框2->text(), QStringLiteral("2469"));

    messages.Clear();
    w.编辑框2->setText(QStringLiteral("2468"));
    w.按钮确定修改3->click();
    // Unlike the clinic name and telephone, this change is stored without a question first, so the
    // success message is the only box.
    QCOMPARE(messages.Texts(), QStringList{"修改成功！重新打开本软件后生效。"});
    QCOMPARE(messages.boxes[0].title, QStringLiteral("提示！"));
    const QString stored = data.Scalar("select 权限密码 from 权限密码");
    QVERIFY(IsHashedPassword(stored));
    QVERIFY(PasswordMatches(QStringLiteral("2468"), stored));
    QCOMPARE(w.编辑框1->text(), QStringLiteral("2468"));
}

// The table name also serves as the setting's name in the expected message, and the button is
// given by its object name. The titles differ between the settings, so each row has its own.
void BackOfficeTest::settingWithoutItsRowIsNoSuccess_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("clinic name") << "机构名称"
                                 << "按钮确定修改1"
                                 << "提示！";
    QTest::newRow("telephone") << "联系电话"
                               << "按钮确定修改2"
                               << "提示";
    QTest::newRow("permission password") << "权限密码"
                                         << "按钮确定修改3"
                                         << "提示！";
}

void BackOfficeTest::settingWithoutItsRowIsNoSuccess() {
    QFETCH(QString, table);
    QFETCH(QString, button);
    QFETCH(QString, title);
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    MessageRecorder messages;
    BackOfficeWindow w;
    // The row is deleted after the window has opened, so opening reads it normally and only the
    // save finds it gone. An update that matches no row is not an error in SQL, so the absence of
    // an error does not show that anything was stored.
    data.Exec(QStringLiteral("delete from %1").arg(table));
    // All boxes are filled in each row, so one body serves the three buttons. The name and
    // telephone must differ from the stored ones, since a click on an unchanged box does nothing.
    w.编辑框机构名称->setText(QStringLiteral("康宁诊所"));
    w.编辑框电话号码->setText(QStringLiteral("12345"));
    w.编辑框1->setText(QStringLiteral("2468"));
    w.编辑框2->setText(QStringLiteral("2468"));
    w.findChild<QPushButton*>(button)->click();
    // The last box is checked because the number varies: the name and telephone ask a question
    // first, the permission password does not.
    QCOMPARE(messages.boxes.last().flags, 16);
    QCOMPARE(messages.boxes.last().title, title);
    for (const MessageRecorder::Box& box : messages.boxes)
        QVERIFY2(!box.text.contains(QStringLiteral("成功")), qPrintable(box.text));
    QCOMPARE(messages.LastText(), QStringLiteral("修改失败！") + table +
                                      QStringLiteral("没有存入数据文件，请检查数据文件后重试。"));
}

void BackOfficeTest::unreadableDataFileIsReported() {
    TestDataFolder data;
    StartAsMainWindowDoes(data);
    // Set only after the name and telephone have been read for the state, and before the window is
    // built, so it is the window's own opening of the data file that fails.
    AppState.DataFilePassword = QStringLiteral("wrong");
    MessageRecorder messages;
    BackOfficeWindow w;
    const QString cannotOpen = QStringLiteral("数据文件无法打开：") + data.DataFilePath();
    // Exactly one message is expected, although the window shows the clinic name, the telephone
    // and an account from the same file.
    QCOMPARE(messages.Texts(), QStringList{cannotOpen});
    QCOMPARE(messages.boxes[0].flags, 16);
    QVERIFY(w.编辑框用户名->text().isEmpty());
    messages.Clear();
    // Not a wrong old password: the account could not be read.
    FillAccount(w, QStringLiteral("admin"), InitialAccounts()[0].password, QStringLiteral("x"));
    w.超级按钮确定保存->click();
    // The save is refused without a question, and the message names the account by its number and
    // then repeats why the file could not be opened.
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("第 1 号用户账户没有读取，用户名和密码没有修改。\n") + cannotOpen});
    QCOMPARE(messages.boxes[0].flags, 16);
}

// Supplies a main that creates the QApplication the widgets need and runs the private slots in the
// order they are declared, each with its _data rows where it has them.
QTEST_MAIN(BackOfficeTest)
#include "core_back_office.moc"
