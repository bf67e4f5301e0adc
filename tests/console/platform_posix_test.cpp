/*
 * Checks the platform layer outside Windows: arguments become UTF-16 text and then native paths
 * again, both slashes separate path parts, and the local time agrees with the system's. The time
 * test swaps a replaceable source that stays in force until it is reset.
 */
#ifndef _WIN32
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/command_line.h"
#include "platform/local_time.h"
#include "platform/native_path.h"

namespace {

TEST(CommandLineArguments, TurnEachByteIntoOneCodeUnitAndBack) {
    // 0xFF occurs in no valid UTF-8, so decoding the argument would lose it; here 0xD0 simply
    // becomes the code unit 0x00D0 and can be turned back.
    std::string withHighBytes = "/tmp/\xD0\x9F\xC3\xA9 x\xFF.elf";
    std::string program = "elf2bas";
    char* argv[] = {program.data(), withHighBytes.data(), nullptr};
    const std::vector<std::u16string> arguments = platform::commandLineArguments(2, argv);
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(arguments[0], (std::u16string{u'/', u't', u'm', u'p', u'/', 0xD0, 0x9F, 0xC3, 0xA9, u' ', u'x', 0xFF,
                                            u'.', u'e', u'l', u'f'}));
    EXPECT_EQ(platform::nativePath(arguments[0]).string(), withHighBytes);
}

TEST(PathSeparators, AreBothSlashes) {
    EXPECT_TRUE(platform::isPathSeparator(u'/'));
    EXPECT_TRUE(platform::isPathSeparator(u'\\'));
    EXPECT_FALSE(platform::isPathSeparator(u':'));
    EXPECT_FALSE(platform::isPathSeparator(u'.'));
}

std::optional<platform::CalendarTime> noTime() { return std::nullopt; }

TEST(LocalTime, IsTheSystemsLocalTimeUnlessReplaced) {
    const std::time_t before = std::time(nullptr);
    const std::optional<platform::CalendarTime> now = platform::currentLocalTime();
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(now);
    bool matched = false;
    // The second can change between the two readings of the clock, so each second from before to
    // after is accepted.
    for (std::time_t moment = before; moment <= after; ++moment) {
        std::tm parts{};
        localtime_r(&moment, &parts);
        matched |= now->year == parts.tm_year + 1900 && now->month == parts.tm_mon && now->day == parts.tm_mday &&
                   now->hour == parts.tm_hour && now->minute == parts.tm_min && now->second == parts.tm_sec &&
                   now->weekday == parts.tm_wday;
    }
    EXPECT_TRUE(matched);

    platform::setLocalTimeSource(noTime);
    EXPECT_FALSE(platform::currentLocalTime());
    // Null brings back the system's time; with noTime left in place, later tests in this process
    // would get none.
    platform::setLocalTimeSource(nullptr);
    EXPECT_TRUE(platform::currentLocalTime());
}

}  // namespace
#endif
