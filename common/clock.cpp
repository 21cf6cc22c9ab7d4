/*
 * Answers time queries from one process-wide optional value, which replaces the system time from
 * the moment it is set until cleared.
 */
#include "common/clock.h"

#include <optional>

namespace common {
namespace {
std::optional<QDateTime>& fixedTime()
{
    static std::optional<QDateTime> at;
    return at;
}
}  // namespace

QDateTime Clock::now()
{
    return fixedTime() ? *fixedTime() : QDateTime::currentDateTime();
}

QDate Clock::today() { return now().date(); }

void Clock::setFixed(const QDateTime& at) { fixedTime() = at; }

void Clock::reset() { fixedTime().reset(); }

}  // namespace common
