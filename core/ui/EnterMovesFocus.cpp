#include "core/ui/EnterMovesFocus.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
const char* const EnterActionProperty = "clinicEnterAction";

bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterAction : public QObject {
  public:
    EnterAction(QWidget* control, std::function<void()> action)
        : QObject(control), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!IsEnter(event)) return false;
        action_();
        return true;
    }

  private:
    std::function<void()> action_;
};
} // namespace

EnterMovesFocus::EnterMovesFocus(QWidget* window, bool on) : QObject(window), window_(window), on_(on) {
    // Key events reach the focused child first; an application-wide filter sees them there.
    qApp->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (!on_ || !IsEnter(event)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The control that has the focus in this window (the window need not be the active one).
    if (!widget || widget->window() != window_ || window_->focusWidget() != widget) return false;
    if (widget->property(EnterActionProperty).toBool()) return false;
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) return false;
    if (widget->parentWidget() && (qobject_cast<QTextEdit*>(widget->parentWidget()) ||
                                   qobject_cast<QPlainTextEdit*>(widget->parentWidget())))
        return false;
    // The next control in the tab order that can take the focus, as Tab would choose it.
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (next->window() == window_ && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled() && !next->focusProxy()) {
            // Shown as after Tab: the style draws the focus frame only after a keyboard move, and
            // without it the user cannot see that Enter has reached a button.
            window_->setAttribute(Qt::WA_KeyboardFocusChange);
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

void OnEnterKey(QWidget* control, std::function<void()> action) {
    control->setProperty(EnterActionProperty, true);
    control->installEventFilter(new EnterAction(control, std::move(action)));
}
