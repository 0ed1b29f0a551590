/*
 * Shows a frameless login window and checks the typed name and password against the admin table.
 * Login() connects at each attempt, walks the accounts until one matches both entries, puts its
 * name and role into AppState and opens the main window if there is none yet. The event filter
 * switches the Enter option off while the login button has the focus and on again afterwards.
 */
#include "core/LoginWindow.h"
#include "core/AppState.h"
#include "core/MainWindow.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/StoredPassword.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Pictures.h"
#include "core/ui/Windows.h"
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

LoginWindow::LoginWindow(QWidget* parent) : QDialog(parent), 记录集1(数据库连接1) {
    setWindowTitle(QStringLiteral("苇舟门诊管理系统"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetOuterSize(this, {300, 200}, true);
    BuildControls();

    SetTabChain({编辑框用户名, 编辑框密码, 超级按钮登录, 超级按钮取消});

    // Esc is 取 消: the window holds nothing but the two boxes.
    enterMovesFocus_ = new EnterMovesFocus(this, true, EscapeKey::Cancels);
    // Installed only once enterMovesFocus_ is set: eventFilter uses the pointer without testing
    // it.
    超级按钮登录->installEventFilter(this);
    connect(超级按钮登录, &QPushButton::clicked, this, &LoginWindow::Login);
    connect(超级按钮取消, &QPushButton::clicked, this, &QDialog::reject);

    // For a window of 300 by 200 rect().center() is (149, 99); taking it off the screen's centre
    // gives the top left corner that puts the window in the middle.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    AppState.DataFilePassword = DataFilePasswordSetting();
    编辑框用户名->setFocus();
}

void LoginWindow::BuildControls() {
    // Made first so that it lies beneath the other controls: sibling widgets stack in the order of
    // their creation.
    图片框1 = MakeLabel(this, QStringLiteral("图片框1"), QString());
    图片框1->setGeometry(0, 0, 300, 200);
    图片框1->setPixmap(LoginBackground(QSize(300, 200)));

    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QStringLiteral("门诊业务管理系统"));
    透明标签3->setGeometry(0, 22, 300, 36);
    透明标签3->setAlignment(Qt::AlignCenter);
    透明标签3->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));

    透明标签1 = MakeLabel(this, QStringLiteral("透明标签1"), QStringLiteral("用户名："));
    透明标签1->setGeometry(40, 76, 64, 24);
    编辑框用户名 = MakeEdit(this, QStringLiteral("编辑框用户名"));
    编辑框用户名->setGeometry(106, 76, 150, 24);

    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QStringLiteral("密  码："));
    透明标签2->setGeometry(40, 110, 64, 24);
    编辑框密码 = MakePasswordBox(this, QStringLiteral("编辑框密码"));
    编辑框密码->setGeometry(106, 110, 150, 24);
    for (QLabel* label : {透明标签3, 透明标签1, 透明标签2})
        label->setAttribute(Qt::WA_TranslucentBackground);

    超级按钮登录 = MakeButton(this, QStringLiteral("超级按钮登录"), QStringLiteral("登  录"));
    超级按钮登录->setGeometry(70, 150, 72, 28);
    超级按钮取消 = MakeButton(this, QStringLiteral("超级按钮取消"), QStringLiteral("取 消"));
    超级按钮取消->setGeometry(160, 150, 72, 28);
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 超级按钮登录) {
        // On the button Enter logs in (the option off lets it reach the button); leaving it sends
        // the focus back to the user name.
        if (event->type() == QEvent::FocusIn) enterMovesFocus_->SetOn(false);
        if (event->type() == QEvent::FocusOut) {
            enterMovesFocus_->SetOn(true);
            编辑框用户名->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Leaves the window open on each failure; only a matching row reaches accept(). The record set is
// closed before a message is shown or the main window is made.
void LoginWindow::Login() {
    const QString path = DataFilePath();
    记录集1.Bind(数据库连接1);
    if (!ConnectOrReport(数据库连接1, this, QStringLiteral("登录失败!"))) return;
    const QString userName = 编辑框用户名->text();
    const QString password = 编辑框密码->text();
    const bool opened = 记录集1.OpenTable(QStringLiteral("admin"));
    const int rows = 记录集1.RecordCount();
    // Failed() is asked after RecordCount(), so an error met while counting is caught too and not
    // taken for an empty table.
    if (!opened || 记录集1.Failed()) {
        // Not a wrong password: the accounts could not be read.
        记录集1.Close();
        ShowMessage(ConnectFailureText(数据库连接1, path), 16, QStringLiteral("登录失败!"), this);
        return;
    }
    bool nameKnown = false;
    for (int i = 0; i < rows; ++i, 记录集1.Next()) {
        if (记录集1.ReadText(QStringLiteral("用户名")) != userName) continue;
        nameKnown = true;
        // A wrong password does not end the walk, because a later row may have the same name with
        // another password.
        if (!PasswordMatches(password, 记录集1.ReadText(QStringLiteral("密码")))) continue;
        AppState.UserName = 记录集1.ReadText(QStringLiteral("用户名"));
        AppState.Role = 记录集1.ReadText(QStringLiteral("权限"));
        记录集1.Close();
        // On a change of user the main window already exists: it stays as it is, and only the name
        // and role in AppState are new.
        if (!MainWindow::Instance()) {
            auto* main = new MainWindow();
            OpenModeless(main);
            main->showMaximized();
        }
        accept();
        return;
    }
    记录集1.Close();
    // With no accounts in the table and nothing typed, the window just stays open without a
    // message.
    if (rows == 0 && userName.isEmpty() && password.isEmpty()) return;
    // An unknown name takes as long to refuse as a wrong password.
    if (!nameKnown) CheckAgainstDummyHash(password);
    ShowMessage(QStringLiteral("用户名或密码错误!"), 48, QStringLiteral("登录失败!"), this);
    编辑框用户名->setFocus();
    enterMovesFocus_->SetOn(true);
    编辑框用户名->clear();
    编辑框密码->clear();
}
