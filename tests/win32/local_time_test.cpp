// The local time as the system clock gives it, and the seam that tests pin it with.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/local_time.h"
#include "support/test_files.h"

namespace {

// Seconds are left out because they may pass between two readings that are otherwise good.
bool sameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute;
}

// The reading under test is taken between two system readings. When both fall in the same minute,
// it must lie in that minute too, so its fields can be compared exactly.
TEST(LocalTime, AgreesWithTheSystemsLocalClock) {
    SYSTEMTIME before{};
    SYSTEMTIME after{};
    std::optional<platform::CalendarTime> now;
    for (int attempt = 0; attempt < 3; ++attempt) {  // a minute may turn between the readings
        GetLocalTime(&before);
        now = platform::currentLocalTime();
        GetLocalTime(&after);
        if (sameMinute(before, after)) break;
    }
    ASSERT_TRUE(now.has_value());
    // Fails the test if none of the three attempts stayed within one minute.
    ASSERT_TRUE(sameMinute(before, after));

    EXPECT_EQ(now->year, before.wYear);
    // CalendarTime counts months from 0 and SYSTEMTIME from 1: March is 2 against 3.
    EXPECT_EQ(now->month, before.wMonth - 1);
    EXPECT_EQ(now->day, before.wDay);
    EXPECT_EQ(now->weekday, before.wDayOfWeek);
    EXPECT_EQ(now->hour, before.wHour);
    EXPECT_EQ(now->minute, before.wMinute);
    EXPECT_GE(now->second, 0);
    // 60 leaves room for a leap second, as the C calendar time does.
    EXPECT_LE(now->second, 60);
}

TEST(LocalTime, IsPinnedByTheReplacedSourceAndRestoredAfterwards) {
    SYSTEMTIME system{};
    GetLocalTime(&system);
    {
        // The pin ends with this block, so the reading after it comes from the system clock again.
        PinnedClock pinned;
        const auto time = platform::currentLocalTime();
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->year, 2024);
        // Weekdays count from Sunday as 0, so 9 March 2024, a Saturday, is 6.
        EXPECT_EQ(time->weekday, 6);
    }
    const auto restored = platform::currentLocalTime();
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->year, system.wYear);
}

}  // namespace
