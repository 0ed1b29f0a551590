#pragma once
// Opening windows: every window of the program is opened through here, by class (a registry of
// factories that each subsystem fills) or as an object built by the caller. Tests take over the
// modal ones: an observer gets each window as it opens and acts on it; for a modal window the
// observer runs in place of the modal loop, and the opener resumes as after exec() once it
// returns (the window is then closed and deleted).
#include "core/AppState.h"
#include <QWidget>
#include <functional>

class QDialog;

using WindowFactory = std::function<QWidget*(QWidget* parent)>;
// A window opened for one row of its opener gets the row's key when it is built (an empty key
// when it is opened for none).
using RowWindowFactory = std::function<QWidget*(QWidget* parent, const QString& rowKey)>;
void RegisterWindow(WindowRef window, WindowFactory factory);
void RegisterWindow(WindowRef window, RowWindowFactory factory);
bool IsWindowAvailable(WindowRef window);

// Builds a registered window. Null when the window is not registered.
QWidget* CreateWindow(WindowRef window, QWidget* parent, const QString& rowKey = QString());

// Opens a registered window modally over parent and returns the dialog's result when it closes
// (0 when it is not registered). When it closes, the opener (parent's window, else the window
// active when it opened) is made active again, the focus on the control that had it.
int OpenModal(WindowRef window, QWidget* parent, const QString& rowKey = QString());
// Opens a built dialog modally; it is deleted after it closes.
int OpenModal(QDialog* dialog);
// Opens a registered window modelessly and returns it (null when not registered). While a modal
// window runs, the new window gets it as parent, so it takes input beside it.
QWidget* OpenModeless(WindowRef window, QWidget* parent, const QString& rowKey = QString());
QWidget* OpenModeless(QWidget* window);

// Tests: called for each window opened here, with whether it is modal.
using WindowObserver = std::function<void(QWidget* window, bool modal)>;
void SetWindowObserver(WindowObserver observer);
