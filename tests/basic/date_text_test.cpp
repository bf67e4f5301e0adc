// The date of the header line, and what a clock that fails does to the conversion.
#include "basic/date_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basic/conversion_fixture.h"
#include "platform/local_time.h"

namespace {

// Month and weekday count from 0, with 0 for Sunday, but the year is given in full: (2024, 2, 9,
// ..., 6) is Saturday 9 March 2024.
platform::CalendarTime calendar(int year, int month, int day, int hour, int minute, int second, int weekday) {
    return {year, month, day, hour, minute, second, weekday};
}

// A second of 60, as in a leap second, is still formatted, and the year 987 is filled up to four
// digits.
TEST(AsctimeText, HasTheFixedFormWithZeroPaddedNumbers) {
    EXPECT_EQ(basic::asctimeText(calendar(2024, 2, 9, 14, 5, 7, 6)), u"Sat Mar 09 14:05:07 2024\n");
    EXPECT_EQ(basic::asctimeText(calendar(2023, 0, 1, 0, 0, 0, 0)), u"Sun Jan 01 00:00:00 2023\n");
    EXPECT_EQ(basic::asctimeText(calendar(1999, 11, 31, 23, 59, 60, 5)), u"Fri Dec 31 23:59:60 1999\n");
    EXPECT_EQ(basic::asctimeText(calendar(987, 6, 15, 9, 8, 7, 1)), u"Mon Jul 15 09:08:07 0987\n");
}

// Each check moves one field just past a limit, so the refusal can come from that field alone.
TEST(AsctimeText, RefusesFieldsOutsideTheirRange) {
    const platform::CalendarTime good = calendar(2024, 2, 9, 14, 5, 7, 6);
    // Changes a copy, so that one check's bad field does not reach the next.
    auto with = [good](auto change) {
        platform::CalendarTime time = good;
        change(time);
        return basic::asctimeText(time);
    };
    EXPECT_FALSE(with([](auto& t) { t.weekday = 7; }));
    EXPECT_FALSE(with([](auto& t) { t.weekday = -1; }));
    EXPECT_FALSE(with([](auto& t) { t.month = 12; }));
    EXPECT_FALSE(with([](auto& t) { t.day = 0; }));
    EXPECT_FALSE(with([](auto& t) { t.day = 32; }));
    EXPECT_FALSE(with([](auto& t) { t.hour = 24; }));
    EXPECT_FALSE(with([](auto& t) { t.minute = 60; }));
    EXPECT_FALSE(with([](auto& t) { t.second = 61; }));
    EXPECT_FALSE(with([](auto& t) { t.year = 10000; }));
    EXPECT_FALSE(with([](auto& t) { t.year = -1; }));
}

std::optional<platform::CalendarTime> noLocalTime() { return std::nullopt; }
// Month 12 is one past December: the clock answers, but asctimeText refuses what it says.
std::optional<platform::CalendarTime> thirteenthMonth() { return calendar(2024, 12, 9, 14, 5, 7, 6); }

struct ClockFailureTest : ConversionTest {
    std::int32_t convertWithClock(platform::LocalTimeSource source) {
        ElfBuilder builder;
        builder.addText(ArmTextAddr, {1});
        EXPECT_GE(open(builder.build(), BuildMode::Merge), 0);
        // Set after open, so that only generate meets the failing clock.
        platform::setLocalTimeSource(source);
        return job->generate();
    }
};

// The two clock failures have different results: -50 when there is no time at all, -51 when the
// time cannot be put into text.
TEST_F(ClockFailureTest, NoLocalTimeEndsTheConversionWithoutAFile) {
    EXPECT_EQ(convertWithClock(&noLocalTime), -50);
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

TEST_F(ClockFailureTest, AnUnformattableTimeEndsTheConversionWithoutAFile) {
    EXPECT_EQ(convertWithClock(&thirteenthMonth), -51);
    EXPECT_FALSE(std::filesystem::exists(basicFile()));
}

}  // namespace
