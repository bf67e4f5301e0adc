/*
 * Checks the text of the console screens: the size line of a result and the framed error messages.
 * Size lines are compared directly as strings. Error screens are printed by reportError inside
 * runWithoutTerminal, whose captured output is compared with text that errorScreen builds on its
 * own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/error_screen.h"
#include "console/result_screen.h"
#include "support/test_files.h"

#ifndef _WIN32
#include "support/captured_run.h"
#endif

namespace {

struct SizeCase {
    std::uint32_t size;
    const char* line;
};

class SizeLine : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeLine, GivesTheSizeInHexadecimalAndAsSignedDecimal) {
    EXPECT_EQ(narrow(console::sizeLine(GetParam().size)), GetParam().line);
}

// The same 32 bits are printed twice, unsigned in hexadecimal and signed in decimal: 0x7FFFFFFF is
// the largest positive count, and 0xFFFFFFFF reads as -1.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeLine,
    testing::Values(SizeCase{1234, "                    .text Size:    0x000004D2 (1234 Bytes)"},
                    SizeCase{0, "                    .text Size:    0x00000000 (0 Bytes)"},
                    SizeCase{0x7FFFFFFF, "                    .text Size:    0x7FFFFFFF (2147483647 Bytes)"},
                    SizeCase{0xFFFFFFFF, "                    .text Size:    0xFFFFFFFF (-1 Bytes)"}));

#ifndef _WIN32

std::string errorScreen(const std::string& message) {
    // The parentheses matter: braces would make a string of the two characters 58 and '*' instead
    // of 58 asterisks.
    const std::string banner(58, '*');
    return "\n\n" + banner + "\n\n" + message + "\n\n\n\n" + banner + "\n\nPRESS ANY KEY TO CONTINUE.....\n";
}

std::string screenFor(std::int32_t code) {
    return runWithoutTerminal([code] {
               console::reportError(code);
               return 0;
           }).output;
}

TEST(ErrorScreen, ShowsTheMessageBetweenTwoBanners) {
    EXPECT_EQ(screenFor(-41), errorScreen("***  ERROR Could Not Open ELF File!  ***"));
    EXPECT_EQ(screenFor(-52), errorScreen("***  ERROR JOIN CANNOT have static const data!  ***"));
}

TEST(ErrorScreen, SharesOneScreenForBothHeaderSizeCodes) {
    EXPECT_EQ(screenFor(-45), screenFor(-46));
    EXPECT_EQ(screenFor(-45), errorScreen("***  ERROR ELF File Header size incorrect!  ***"));
}

TEST(ErrorScreen, ShowsCodesOutsideTheTableAsUnknown) {
    // -40 and -53 lie just outside the known codes -41 and -52, so a bounds check that is off by
    // one shows up here.
    for (std::int32_t code : {-40, -53, -1, 0}) {
        EXPECT_EQ(screenFor(code), errorScreen("***  UNKNOWN ERROR!  ***")) << code;
    }
}

TEST(ErrorScreen, ReturnsAtOnceWithoutAConsoleToReadTheKeyFrom) {
    const CapturedRun run = runWithoutTerminal([] {
        console::reportError(-49);
        return 7;
    });
    // The 7 is returned after reportError, so it arrives as exit code only if the wait for a key
    // gave up.
    EXPECT_EQ(run.exitCode, 7);
}

#endif

}  // namespace
