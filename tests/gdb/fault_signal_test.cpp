// Each fault that --run explains stops the debugger with the signal that fits it: hand-made
// blocks of a few instructions, resumed through the command handling as gdb resumes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/argument_bytes.h"
#include "emulator/emulated_call.h"
#include "emulator/stepped_call.h"
#include "gdb/debug_session.h"

namespace {

struct FaultCase {
    std::string label;
    TargetPlatform platform;
    std::vector<std::uint32_t> words;
    std::string stop;  // the reply to the first continue
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.label; }

const FaultCase FaultCases[] = {
    // udf #0
    {"ArmUndefinedInstruction", TargetPlatform::CMM2, {0xBF00DE00}, "T04thread:1;"},
    // adds r0, #1; ldrex r1, [r0]; bx lr
    {"ArmUnalignedExclusiveLoad", TargetPlatform::CMM2, {0xE8503001, 0x47701F00}, "T0athread:1;"},
    // movs r1, #0; str r1, [r1]; bx lr
    {"ArmWriteToAddressZero", TargetPlatform::CMM2, {0x60092100, 0xBF004770}, "T0bthread:1;"},
    // add.s $f0, $f0, $f0 on a core without an FPU
    {"MipsFloatingPoint", TargetPlatform::MMPlus, {0x46000000, 0x03E00008, 0}, "T04thread:1;"},
    // lw $t0, 1($a0)
    {"MipsUnalignedLoad", TargetPlatform::MMPlus, {0x8C880001, 0x03E00008, 0}, "T0athread:1;"},
    // sw $zero, 0($zero)
    {"MipsWriteToAddressZero", TargetPlatform::MMPlus, {0xAC000000, 0x03E00008, 0}, "T0bthread:1;"},
};

class FaultSignal : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        if (!emulator::emulatorBuiltIn()) GTEST_SKIP() << "this build cannot --run";
    }
};

TEST_P(FaultSignal, StopsTheDebuggerWithTheSignalThatFits) {
    emulator::EmulatedCall block;
    block.platform = GetParam().platform;
    block.words = GetParam().words;
    block.loadAddress = GetParam().platform == TargetPlatform::CMM2 ? 0x0004A2C4 : 0x9D04A2C4;
    block.arguments = {emulator::integers({7})};
    emulator::SteppedCall call(block);
    ASSERT_EQ(call.problem, "");
    gdb::DebugSession session(call, 0);
    EXPECT_EQ(session.handle("c"), GetParam().stop);
    EXPECT_EQ(session.state, gdb::SessionState::Faulted);
    // What there is may still be read; nothing runs on.
    EXPECT_NE(session.handle("g"), "E01");
    EXPECT_EQ(session.handle("c"), "X" + GetParam().stop.substr(1, 2));
    EXPECT_TRUE(session.over());
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSignal, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return info.param.label; });

}  // namespace
