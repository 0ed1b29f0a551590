#pragma once
// The window option that lets the Enter key move the focus to the next control. Installed on a
// window; while it is on, Enter (Return or the keypad's Enter) in any child moves the focus on
// instead of reaching the control. Multi-line boxes keep their Enter, and so do controls given
// an Enter action of their own with OnEnterKey.
#include <QObject>
#include <functional>

class QWidget;

class EnterMovesFocus : public QObject {
  public:
    explicit EnterMovesFocus(QWidget* window, bool on = true);
    void SetOn(bool on) { on_ = on; }
    bool IsOn() const { return on_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    bool on_;
};

// Runs action when Enter is pressed on the control (a button's "Enter acts as a click", a grid's
// Enter picks); the key does not reach the control and does not move the focus.
void OnEnterKey(QWidget* control, std::function<void()> action);
