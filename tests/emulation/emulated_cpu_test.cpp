// The processors the harness stands in for: the ARM core runs every instruction gcc emits for
// the CMM2's FPU, the MIPS core has no FPU at all, as on the MM+, and a block must give the
// interpreter back the registers it keeps ($gp among them).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "emulation/argument_bytes.h"
#include "emulation/emulated_call.h"

namespace {

using ::testing::HasSubstr;

EmulatedCall callOf(TargetPlatform platform, const std::vector<std::uint32_t>& words, std::uint32_t address) {
    EmulatedCall call;
    call.platform = platform;
    call.words = words;
    call.loadAddress = address;
    call.arguments = {integers({1})};
    return call;
}

TEST(EmulatedCpu, TheArmCoreRunsTheDoublePrecisionSelectOfTheCmm2sFpu) {
    // vselge.f64 d0, d1, d2; bx lr; nop (the default Cortex-M model refuses the first).
    const CallOutcome outcome = runCall(callOf(TargetPlatform::CMM2, {0x0B02FE21, 0xBF004770}, 0x0004A2C4));
    EXPECT_TRUE(outcome.returned) << outcome.fault;
}

TEST(EmulatedCpu, TheMipsCoreHasNoFpuSoFloatingPointCodeFaults) {
    // jr ra with add.d $f0, $f2, $f4 in its delay slot.
    const CallOutcome outcome = runCall(callOf(TargetPlatform::MMPlus, {0x03E00008, 0x46241000}, 0x9D000000));
    EXPECT_FALSE(outcome.returned);
}

TEST(EmulatedCpu, ABlockThatLeavesTheInterpretersGpChangedFails) {
    // lui gp, 0x1234 in the delay slot of jr ra.
    const CallOutcome outcome = runCall(callOf(TargetPlatform::MMPlus, {0x03E00008, 0x3C1C1234}, 0x9D000000));
    EXPECT_FALSE(outcome.returned);
    EXPECT_THAT(outcome.fault, HasSubstr("the call returned with $gp = 0x12340000"));
}

TEST(EmulatedCpu, ABlockThatLeavesACalleeSavedArmRegisterChangedFails) {
    // movs r4, #0; bx lr
    const CallOutcome outcome = runCall(callOf(TargetPlatform::CMM2, {0x47702400}, 0x00000000));
    EXPECT_FALSE(outcome.returned);
    EXPECT_THAT(outcome.fault, HasSubstr("the call returned with r4 = 0x00000000"));
}

}  // namespace
