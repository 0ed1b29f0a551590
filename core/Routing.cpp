/*
 * Decides by AppState.Role, read anew at each call, whether a window opens directly or the
 * permission prompt opens in its place.
 */
#include "core/Routing.h"
#include "core/PermissionPromptWindow.h"
#include "core/ui/Windows.h"

bool IsAdministrator() {
    return AppState.Role == QStringLiteral("管理员");
}

bool IsLeader() {
    return AppState.Role == QStringLiteral("领导");
}

void OpenThroughPrompt(WindowRef target, QWidget* parent) {
    // The prompt's constructor takes only a parent, so the target has to be in AppState before the
    // prompt opens.
    AppState.PromptTarget = target;
    OpenModal(new PermissionPromptWindow(parent));
}

void OpenGuarded(WindowRef target, bool modal, QWidget* parent) {
    if (!IsAdministrator()) {
        OpenThroughPrompt(target, parent);
        return;
    }
    if (modal)
        OpenModal(target, parent);
    else
        OpenModeless(target, parent);
}

void OpenRegistrationQuery(QWidget* parent) {
    if (IsAdministrator())
        OpenModal(WindowRef::RegistrationQueryWindow, parent);
    else if (IsLeader())
        OpenModal(WindowRef::ReducedRegistrationQueryWindow, parent);
    else
        OpenThroughPrompt(WindowRef::RegistrationQueryWindow, parent);
}
