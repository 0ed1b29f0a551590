#pragma once
// Which windows open at once and which ask for the permission password first, by role.
#include "core/AppState.h"

class QWidget;

bool IsAdministrator(); // AppState.Role is exactly "管理员"
bool IsLeader();        // AppState.Role is exactly "领导"

// A guarded window: the administrator opens it directly (modal or not), any other role stores it
// as the prompt's target and opens the permission prompt modally.
void OpenGuarded(WindowRef target, bool modal, QWidget* parent);
// The registration query: full view for the administrator, the reduced view for the leader
// without a password, the full view through the prompt for anyone else.
void OpenRegistrationQuery(QWidget* parent);
// The stock-in window's stock query: through the prompt for every role.
void OpenThroughPrompt(WindowRef target, QWidget* parent);
