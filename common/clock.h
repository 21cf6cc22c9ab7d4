#pragma once
#include <QDate>
#include <QDateTime>

namespace common {

// The system clock, settable by tests and the headless runs so that period names and dates are
// repeatable. It lives with the period rules that read it.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    // Fixes the clock; reset() returns to the system time.
    static void setFixed(const QDateTime& at);
    static void reset();
};

}  // namespace common
