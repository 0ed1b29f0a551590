#include "core/PermissionPromptWindow.h"
#include "core/AppState.h"
#include "core/data/StoredPassword.h"
#include "core/ui/Controls.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PermissionPromptWindow::PermissionPromptWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("请输入权限密码"));
    SetOuterSize(this, {196, 68}, true);
    编辑框1 = MakePasswordBox(this, QStringLiteral("编辑框1"));
    按钮确定 = MakeButton(this, QStringLiteral("按钮确定"), QStringLiteral("确定"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(编辑框1, 1);
    layout->addWidget(按钮确定);
    SetTabChain({编辑框1, 按钮确定});

    // Enter in the box moves on to 确定, Enter there checks; Esc closes the prompt as its close box does.
    new EnterMovesFocus(this, true, EscapeKey::Cancels);
    ShowDefaultLookWhileFocused(按钮确定);
    connect(按钮确定, &QPushButton::clicked, this, &PermissionPromptWindow::CheckPermissionPassword);
    编辑框1->setFocus();
}

void PermissionPromptWindow::CheckPermissionPassword() {
    if (!PasswordMatches(编辑框1->text(), AppState.PermissionPassword)) {
        ShowMessage(QStringLiteral("密码不正确，您无权查看！"), 0, QString(), this);
        // The wrong password stays, selected, so the next try is typed over it.
        FocusAndSelect(编辑框1);
        return;
    }
    // The prompt leaves first, so that the target opens beside the window that asked for it.
    QWidget* opener = parentWidget();
    const WindowRef target = AppState.PromptTarget;
    accept();
    OpenModeless(target, opener);
}
