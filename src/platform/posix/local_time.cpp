/*
 * Gives the local time as calendar fields, from the system clock or from the replacement that
 * setLocalTimeSource keeps in one process-wide pointer.
 */
#include "platform/local_time.h"

#include <ctime>

namespace platform {

namespace {

LocalTimeSource replacementSource = nullptr;

std::optional<CalendarTime> systemLocalTime() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    // localtime_r, unlike localtime, is not required to read the time zone settings itself.
    tzset();
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return std::nullopt;
    // tm_year counts from 1900, so 124 becomes 2024; tm_mon already has 0 for January.
    return CalendarTime{parts.tm_year + 1900, parts.tm_mon,  parts.tm_mday, parts.tm_hour,
                        parts.tm_min,         parts.tm_sec,  parts.tm_wday};
}

}  // namespace

std::optional<CalendarTime> currentLocalTime() {
    return replacementSource != nullptr ? replacementSource() : systemLocalTime();
}

void setLocalTimeSource(LocalTimeSource source) { replacementSource = source; }

}  // namespace platform
