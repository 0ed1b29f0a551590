#pragma once
#include <QDateTime>

// The time every window shows and stores: the system clock, or a test's own time. A window never
// reads the system clock itself, so a test can move the time (over midnight, into a new year).
QDateTime Now();

// Tests: while a FixedClock lives, Now() is its time (SetTime moves it on); the clock before it
// again when it goes.
class FixedClock {
  public:
    explicit FixedClock(const QDateTime& time);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void SetTime(const QDateTime& time) { time_ = time; }
    QDateTime Time() const { return time_; }

  private:
    QDateTime time_;
    const FixedClock* previous_;
};
