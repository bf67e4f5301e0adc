#pragma once
#include <optional>

namespace platform {

struct CalendarTime {
    int year = 0;     // e.g. 2024
    int month = 0;    // 0 = January
    int day = 0;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday
};

using LocalTimeSource = std::optional<CalendarTime> (*)();

// The current local time, or nothing when the clock cannot be converted to local time.
std::optional<CalendarTime> currentLocalTime();

// Replaces the clock (tests pin the date with it); nullptr restores the system clock.
void setLocalTimeSource(LocalTimeSource source);

}  // namespace platform
