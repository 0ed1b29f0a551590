/*
 * Gives the current time, which a living FixedClock replaces through one shared pointer; nested
 * clocks must end in reverse order.
 */
#include "core/Clock.h"

namespace {
const FixedClock*& SetClock() {
    static const FixedClock* clock = nullptr;
    return clock;
}
} // namespace

QDateTime Now() {
    return SetClock() ? SetClock()->Time() : QDateTime::currentDateTime();
}

FixedClock::FixedClock(const QDateTime& time) : time_(time), previous_(SetClock()) {
    SetClock() = this;
}

FixedClock::~FixedClock() {
    SetClock() = previous_;
}
