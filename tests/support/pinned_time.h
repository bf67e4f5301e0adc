#pragma once
#include <optional>

#include "platform/local_time.h"

// The date every test conversion is written with: Sat Mar 09 14:05:07 2024. Header-only, so
// that the fuzz targets, which link no test framework, pin the same date.
inline std::optional<platform::CalendarTime> pinnedCalendarTime() {
    platform::CalendarTime time;
    time.year = 2024;
    time.month = 2;
    time.day = 9;
    time.hour = 14;
    time.minute = 5;
    time.second = 7;
    time.weekday = 6;
    return time;
}
