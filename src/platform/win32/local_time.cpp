/*
 * Gives the local time from the C runtime's clock, or from a replacement source while one is set;
 * setting null brings the clock back.
 */
#include "platform/local_time.h"

#include <ctime>

namespace platform {

namespace {

LocalTimeSource replacedSource = nullptr;

std::optional<CalendarTime> systemLocalTime() {
    __time64_t now = 0;
    _time64(&now);
    std::tm local{};
    if (_localtime64_s(&local, &now) != 0) return std::nullopt;
    CalendarTime time;
    // tm_year counts from 1900, so 124 becomes 2024; the month stays counted from 0, January being
    // 0.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.weekday = local.tm_wday;
    return time;
}

}  // namespace

std::optional<CalendarTime> currentLocalTime() { return replacedSource ? replacedSource() : systemLocalTime(); }

void setLocalTimeSource(LocalTimeSource source) { replacedSource = source; }

}  // namespace platform
