// The emulation harness itself: it must see a block that fails off its link address, not only
// pass those that work.

#include "emulation/emulated_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "emulation/argument_bytes.h"

namespace {

using ::testing::HasSubstr;

// MIPS: v0:v1 = the long long that a0 points at, plus the word at 0x9D000010 (link address of
// the constant after the code) read through a lui/lw pair.
const std::vector<std::uint32_t> MipsAbsoluteRead = {
    0x3C029D00,  // lui   v0, 0x9D00
    0x8C420010,  // lw    v0, 0x10(v0)
    0x03E00008,  // jr    ra
    0x8C830004,  // lw    v1, 4(a0)
    0x00000007,  // the constant
};

EmulatedCall mipsCall(const std::vector<std::uint32_t>& words, std::uint32_t address) {
    EmulatedCall call;
    call.platform = TargetPlatform::MMPlus;
    call.words = words;
    call.loadAddress = address;
    call.arguments = {integers({0x500000000LL})};
    return call;
}

TEST(EmulatedCall, ReturnsTheResultRegistersAndTheArgumentMemory) {
    // sw of v0 = 0x2A through a0, then return 0x2A:high word of the argument.
    const std::vector<std::uint32_t> words = {0x2402002A, 0xAC820000, 0x03E00008, 0x8C830004};
    const CallOutcome outcome = runCall(mipsCall(words, 0xA0001230));
    ASSERT_TRUE(outcome.returned) << outcome.fault;
    EXPECT_EQ(outcome.result, 0x50000002AULL);
    EXPECT_EQ(outcome.arguments.at(0), integers({0x50000002ALL}));
}

TEST(EmulatedCall, AnAbsoluteReadWorksOnlyAtTheLinkAddress) {
    const CallOutcome atLink = runCall(mipsCall(MipsAbsoluteRead, 0x9D000000));
    ASSERT_TRUE(atLink.returned) << atLink.fault;
    EXPECT_EQ(atLink.result, 0x500000007ULL);
    // In the same page: the word read lies outside the block as stored.
    const CallOutcome samePage = runCall(mipsCall(MipsAbsoluteRead, 0x9D000100));
    EXPECT_FALSE(samePage.returned);
    EXPECT_THAT(samePage.fault, HasSubstr("read of 0x9D000010 outside the block"));
    EXPECT_THAT(samePage.fault, HasSubstr("at pc 0x9D000104 (byte 4 of the block)"));
    const CallOutcome elsewhere = runCall(mipsCall(MipsAbsoluteRead, 0xA0001230));
    EXPECT_FALSE(elsewhere.returned);
    EXPECT_THAT(elsewhere.fault, HasSubstr("read of unmapped 0x9D000010"));
}

TEST(EmulatedCall, CodeThatNeverReturnsEndsWithItsBudget) {
    const CallOutcome outcome = runCall(mipsCall({0x1000FFFF, 0x00000000}, 0x9D000000));  // b . ; nop
    EXPECT_FALSE(outcome.returned);
    EXPECT_THAT(outcome.fault, HasSubstr("no return within 200000 instructions"));
}

TEST(EmulatedCall, AJumpOutOfTheBlockIsAFault) {
    // A Thumb bl past the end of the block: code that is not there.
    EmulatedCall call;
    call.platform = TargetPlatform::CMM2;
    call.words = {0xF882F000, 0xBF004770};  // bl to 0x108 bytes on, past the block; bx lr
    call.loadAddress = 0x2000;
    const CallOutcome outcome = runCall(call);
    EXPECT_FALSE(outcome.returned);
    EXPECT_THAT(outcome.fault, HasSubstr("outside the block"));
}

TEST(EmulatedCall, ThumbCodeWithDoubleArithmeticRuns) {
    // vldr d0,[r0]; vmul.f64 d0,d0,d0; vstr d0,[r0]; bx lr
    EmulatedCall call;
    call.platform = TargetPlatform::CMM2;
    call.words = {0x0B00ED90, 0x0B00EE20, 0x0B00ED80, 0xBF004770};
    call.loadAddress = 0x24001230;
    call.arguments = {floats({1.5})};
    const CallOutcome outcome = runCall(call);
    ASSERT_TRUE(outcome.returned) << outcome.fault;
    EXPECT_EQ(outcome.arguments.at(0), floats({2.25}));
}

}  // namespace
