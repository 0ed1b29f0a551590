#pragma once
// The key rules of a window, installed once by every window:
// - Enter on a focused button (a push or a picture button) presses it (an enabled one), as on the
//   platform the windows come from;
// - Enter in a grid whose double-click opens something is left to the grid (it opens its row);
// - with the option on, Enter in any other control moves the focus on as Tab would (multi-line
//   boxes keep their Enter, and so do controls given an Enter action of their own with OnEnterKey);
// - Esc never throws typed work away: ignored in windows that hold typed entries, the Cancel of
//   pickers and prompts (EscapeKey::Cancels lets the dialog close).
#include <QObject>
#include <functional>
#include <initializer_list>

class QPushButton;
class QWidget;

enum class EscapeKey { Ignored, Cancels };

class EnterMovesFocus : public QObject {
  public:
    explicit EnterMovesFocus(QWidget* window, bool on = true, EscapeKey escape = EscapeKey::Ignored);
    void SetOn(bool on) { on_ = on; }
    bool IsOn() const { return on_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    bool on_;
    EscapeKey escape_;
};

// A window's focus chain in one call: Tab (and Enter where it moves the focus on) goes from each
// control to the next one of the chain.
void SetTabChain(std::initializer_list<QWidget*> chain);

// Moves the focus from a control to the next one in the tab order that takes it, framed as after
// Tab so that the user sees where the focus went.
void MoveFocusOn(QWidget* from);

// What happens after a control's own Enter action.
enum class AfterEnter { Stay, MoveOn };
// Runs action when Enter is pressed on the control (a box that searches; a grid needs none, its
// Enter is its double-click); the key does not reach the control. The focus stays unless the
// action says MoveOn.
void OnEnterKey(QWidget* control, std::function<void()> action);
void OnEnterKeyOrMoveOn(QWidget* control, std::function<AfterEnter()> action);

// The default-button look while the button has the focus (the button Enter is about to press).
void ShowDefaultLookWhileFocused(QPushButton* button);
