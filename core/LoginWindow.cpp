#include "core/LoginWindow.h"
#include "core/AppState.h"
#include "core/MainWindow.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/StoredPassword.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Pictures.h"
#include "core/ui/Windows.h"
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
QLabel* TransparentLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}
} // namespace

LoginWindow::LoginWindow(QWidget* parent) : QDialog(parent), 记录集1(数据库连接1) {
    setWindowTitle(QStringLiteral("苇舟门诊管理系统"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(300, 200);

    图片框1 = new QLabel(this);
    图片框1->setObjectName(QStringLiteral("图片框1"));
    图片框1->setGeometry(0, 0, 300, 200);
    图片框1->setPixmap(LoginBackground(QSize(300, 200)));

    透明标签3 = TransparentLabel(QStringLiteral("门诊业务管理系统"), QStringLiteral("透明标签3"), this);
    透明标签3->setGeometry(0, 22, 300, 36);
    透明标签3->setAlignment(Qt::AlignCenter);
    透明标签3->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));

    透明标签1 = TransparentLabel(QStringLiteral("用户名："), QStringLiteral("透明标签1"), this);
    透明标签1->setGeometry(40, 76, 64, 24);
    编辑框用户名 = new QLineEdit(this);
    编辑框用户名->setObjectName(QStringLiteral("编辑框用户名"));
    编辑框用户名->setGeometry(106, 76, 150, 24);

    透明标签2 = TransparentLabel(QStringLiteral("密  码："), QStringLiteral("透明标签2"), this);
    透明标签2->setGeometry(40, 110, 64, 24);
    编辑框密码 = new QLineEdit(this);
    编辑框密码->setObjectName(QStringLiteral("编辑框密码"));
    编辑框密码->setEchoMode(QLineEdit::Password);
    编辑框密码->setGeometry(106, 110, 150, 24);

    超级按钮登录 = new QPushButton(QStringLiteral("登  录"), this);
    超级按钮登录->setObjectName(QStringLiteral("超级按钮登录"));
    超级按钮登录->setGeometry(70, 150, 72, 28);
    超级按钮取消 = new QPushButton(QStringLiteral("取 消"), this);
    超级按钮取消->setObjectName(QStringLiteral("超级按钮取消"));
    超级按钮取消->setGeometry(160, 150, 72, 28);
    for (QPushButton* button : {超级按钮登录, 超级按钮取消})
        button->setAutoDefault(false);

    setTabOrder(编辑框用户名, 编辑框密码);
    setTabOrder(编辑框密码, 超级按钮登录);
    setTabOrder(超级按钮登录, 超级按钮取消);

    enterMovesFocus_ = new EnterMovesFocus(this, true);
    OnEnterKey(超级按钮登录, [this] { Login(); });
    超级按钮登录->installEventFilter(this);
    connect(超级按钮登录, &QPushButton::clicked, this, [this] { Login(); });
    connect(超级按钮取消, &QPushButton::clicked, this, [this] { reject(); });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    AppState.DataFilePassword = DataFilePasswordSetting();
    编辑框用户名->setFocus();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 超级按钮登录) {
        // On the button Enter logs in; leaving it sends the focus back to the user name.
        if (event->type() == QEvent::FocusIn) enterMovesFocus_->SetOn(false);
        if (event->type() == QEvent::FocusOut) {
            enterMovesFocus_->SetOn(true);
            编辑框用户名->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::Login() {
    const QString path = DataFilePath();
    记录集1.Bind(数据库连接1);
    if (!ConnectOrReport(数据库连接1, this, QStringLiteral("登录失败!"))) return;
    const QString userName = 编辑框用户名->text();
    const QString password = 编辑框密码->text();
    const bool opened = 记录集1.OpenTable(QStringLiteral("admin"));
    const int rows = 记录集1.RecordCount();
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
        if (!PasswordMatches(password, 记录集1.ReadText(QStringLiteral("密码")))) continue;
        AppState.UserName = 记录集1.ReadText(QStringLiteral("用户名"));
        AppState.Role = 记录集1.ReadText(QStringLiteral("权限"));
        记录集1.Close();
        if (!MainWindow::Instance()) {
            auto* main = new MainWindow();
            OpenModeless(main);
            main->showMaximized();
        }
        accept();
        return;
    }
    记录集1.Close();
    if (rows == 0 && userName.isEmpty() && password.isEmpty()) return;
    // An unknown name takes as long to refuse as a wrong password.
    if (!nameKnown) CheckAgainstDummyHash(password);
    ShowMessage(QStringLiteral("用户名或密码错误!"), 48, QStringLiteral("登录失败!"), this);
    编辑框用户名->setFocus();
    enterMovesFocus_->SetOn(true);
    编辑框用户名->clear();
    编辑框密码->clear();
}
