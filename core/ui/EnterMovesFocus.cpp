#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace {
const char* const EnterActionProperty = "clinicEnterAction";

bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsEscape(QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

bool IsMultiLine(QWidget* widget) {
    auto multi = [](QWidget* w) { return qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w); };
    return multi(widget) || (widget->parentWidget() && multi(widget->parentWidget()));
}

class EnterAction : public QObject {
  public:
    EnterAction(QWidget* control, std::function<AfterEnter()> action)
        : QObject(control), control_(control), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!IsEnter(event)) return false;
        // An action that opened a modal window returns before this window is active again: the
        // window's focus widget, not hasFocus(), tells whether the action moved the focus itself.
        if (action_() == AfterEnter::MoveOn && control_->window()->focusWidget() == control_)
            MoveFocusOn(control_);
        return true;
    }

  private:
    QWidget* control_;
    std::function<AfterEnter()> action_;
};

class DefaultLook : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QPushButton*>(watched)->setDefault(event->type() == QEvent::FocusIn);
        return false;
    }
};
} // namespace

EnterMovesFocus::EnterMovesFocus(QWidget* window, bool on, EscapeKey escape)
    : QObject(window), window_(window), on_(on), escape_(escape) {
    // Key events reach the focused child first; an application-wide filter sees them there.
    qApp->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;
    if (IsEscape(event)) return escape_ == EscapeKey::Ignored;
    if (!IsEnter(event)) return false;
    // The control that has the focus in this window (the window need not be the active one).
    if (window_->focusWidget() != widget) return false;
    if (widget->property(EnterActionProperty).toBool()) return false;
    // A list's Enter opens its row, as its double-click does.
    if (auto* grid = qobject_cast<Grid*>(widget); grid && grid->OpensRowOnEnter()) return false;
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) {
        auto* button = static_cast<QAbstractButton*>(widget);
        if (button->isEnabled()) button->click();
        return true;
    }
    if (!on_ || IsMultiLine(widget)) return false;
    MoveFocusOn(widget);
    return true;
}

void SetTabChain(std::initializer_list<QWidget*> chain) {
    QWidget* previous = nullptr;
    for (QWidget* control : chain) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void MoveFocusOn(QWidget* from) {
    QWidget* window = from->window();
    // The next control in the tab order that can take the focus, as Tab would choose it.
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next->window() == window && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled() && !next->focusProxy()) {
            // Shown as after Tab: the style draws the focus frame only after a keyboard move, and
            // without it the user cannot see that Enter has reached a button.
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void OnEnterKey(QWidget* control, std::function<void()> action) {
    OnEnterKeyOrMoveOn(control, [action = std::move(action)] {
        action();
        return AfterEnter::Stay;
    });
}

void OnEnterKeyOrMoveOn(QWidget* control, std::function<AfterEnter()> action) {
    control->setProperty(EnterActionProperty, true);
    control->installEventFilter(new EnterAction(control, std::move(action)));
}

void ShowDefaultLookWhileFocused(QPushButton* button) {
    button->installEventFilter(new DefaultLook(button));
}
