#pragma once
#include <QDate>
#include <QDateTime>

namespace platform {

// The system clock, settable by tests so that period names and dates are repeatable.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    // Tests fix the clock; reset() returns to the system time.
    static void setFixed(const QDateTime& at);
    static void reset();
};

}  // namespace platform
