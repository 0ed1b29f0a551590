#include "core/PermissionPromptWindow.h"
#include "core/AppState.h"
#include "core/data/StoredPassword.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PermissionPromptWindow::PermissionPromptWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("请输入权限密码"));
    setFixedSize(196, 68);
    编辑框1 = new QLineEdit(this);
    编辑框1->setObjectName(QStringLiteral("编辑框1"));
    编辑框1->setEchoMode(QLineEdit::Password);
    按钮确定 = new QPushButton(QStringLiteral("确定"), this);
    按钮确定->setObjectName(QStringLiteral("按钮确定"));
    按钮确定->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(编辑框1, 1);
    layout->addWidget(按钮确定);
    setTabOrder(编辑框1, 按钮确定);

    enterMovesFocus_ = new EnterMovesFocus(this, true);
    OnEnterKey(按钮确定, [this] { CheckPermissionPassword(); });
    按钮确定->installEventFilter(this);
    connect(按钮确定, &QPushButton::clicked, this, [this] { CheckPermissionPassword(); });
    编辑框1->setFocus();
}

bool PermissionPromptWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 按钮确定 && event->type() == QEvent::FocusIn) 按钮确定->setDefault(true);
    if (watched == 按钮确定 && event->type() == QEvent::FocusOut) 按钮确定->setDefault(false);
    return QDialog::eventFilter(watched, event);
}

void PermissionPromptWindow::CheckPermissionPassword() {
    if (!PasswordMatches(编辑框1->text(), AppState.PermissionPassword)) {
        ShowMessage(QStringLiteral("密码不正确，您无权查看！"), 0, QString(), this);
        return;
    }
    // The prompt leaves first, so that the target opens beside the window that asked for it.
    QWidget* opener = parentWidget();
    const WindowRef target = AppState.PromptTarget;
    accept();
    OpenModeless(target, opener);
}
