#pragma once
// The window option that lets the Enter key move the focus to the next control. Installed on a
// window; while it is on, Enter (Return or the keypad's Enter) in any child moves the focus on
// instead of reaching the control. Multi-line boxes keep their Enter.
#include <QObject>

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
