// The faults of --run, each from a small block that causes it, built with the cross compilers
// and debugging information: one line that says what happened, where in the block, in which
// function and C line, and for an absolute address, what to change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/binary_run.h"
#include "emulation/small_block.h"
#include "support/test_files.h"

namespace {

using ::testing::HasSubstr;

struct FaultCase {
    std::string label;
    TargetPlatform target;
    std::string flags;
    std::vector<std::string> options;  // the layout and the call, before the ELF file
    std::string source;
    std::vector<std::string> expected;  // parts of the lines of the run on standard error
    std::size_t runLines = 1;
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.label; }

constexpr TargetPlatform Arm = TargetPlatform::CMM2;
constexpr TargetPlatform Mips = TargetPlatform::MMPlus;

const FaultCase FaultCases[] = {
    {"ReadOutside", Mips, "-g", {"-m", "F", "-f", "--run", "F(1)"},
     "long long main(long long *p) {\n    return *(volatile long long *)0x80001000 + *p;\n}\n",
     {"--run at 0x9D04A2C4: read of 0x80001000 outside the block, its arguments and its stack, at pc 0x9D04A2",
      " of the block, in main, fault.c:2)"}},
    {"WriteOutside", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1"},
     "void main(long long *p) {\n    *(volatile long long *)0x20000000 = *p;\n}\n",
     {"--run at 0x0004A2C4: write to 0x20000000 outside the block, its arguments and its stack, at pc 0x0004A2",
      "in main, fault.c:2)"}},
    {"WritePastAnArgument", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1"}, "void main(long long *p) {\n    p[1] = 7;\n}\n",
     {"write to 0x30000008 outside the block", "; that is byte 8 of argument 1, which has 8 bytes"}},
    {"JumpOutside", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1"},
     "void main(long long *p) {\n    ((void (*)(void))0x08000001)();\n}\n",
     {"jump to 0x08000000 outside the block, from pc 0x0004A2", "in main, fault.c:2)"}},
    {"WriteIntoTheBlock", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1"},
     "static const long long k = 1;\nvoid main(long long *p) {\n    *(volatile long long *)&k = *p;\n}\n",
     {"into the block's own words (byte ", "in main, fault.c:3)"}},
    {"FpuInstructionOnMips", Mips, "-mhard-float -g", {"-m", "F", "--run", "F 1.5"},
     "void main(double *x) {\n    *x = *x * *x;\n}\n",
     {"an instruction the core lacks (the MM+ core, MIPS32 release 2, has no FPU", "in main, fault.c:2)"}},
    {"BudgetRunsOut", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1", "--run-steps", "1000"},
     "void main(long long *p) {\n    for (;;) *(volatile long long *)p += 1;\n}\n",
     {"no return within 1000 instructions (--run-steps N allows more)", "in main, fault.c:2)"}},
    {"UnalignedLoadOnMips", Mips, "-msoft-float -g", {"-m", "F", "-f", "--run", "F(1)"},
     "long long main(long long *p) {\n    return *(volatile int *)((char *)p + 1);\n}\n",
     {"processor exception 12 (an address error on a load: an unaligned address), at pc 0x9D04A2",
      "in main, fault.c:2)"}},
    // Plain C on MM+ and ARM code without -fPIE: the table is read where it was linked.
    {"AbsoluteAddressOnMips", Mips, "-msoft-float -g", {"-m", "F", "-f", "--run", "F(2)"},
     "static const long long table[4] = {5, 6, 7, 8};\n"
     "__attribute__((noinline)) long long pick(long long n) { return table[n & 3]; }\n"
     "long long main(long long *n) { return pick(*n); }\n",
     {"read of 0x9D0000", "in pick, fault.c:2); 0x9D0000", " is the link address of byte ",
      " of the block ('table'): the code reaches its own data by absolute address",
      "build with the kit's toolchain file (toolchains/mmplus.cmake)"}},
    {"AbsoluteAddressOnArm", Arm, "-g", {"-m", "F", "--run", "F 2"},
     "static const long long table[4] = {5, 6, 7, 8};\n"
     "__attribute__((noinline)) long long pick(long long n) { return table[n & 3]; }\n"
     "void main(long long *n) { *n = pick(*n); }\n",
     {"read of 0x000000", "in pick, fault.c:2); 0x000000", " of the block ('table'): the code reaches its own data",
      "build with -fPIE, as the kit's toolchain file does"}},
    // The word at the first address: the block's own there, nothing in the second run.
    {"OnlyTheSecondRunFaults", Arm, "-fPIE -g", {"-m", "F", "--run", "F 1"},
     "void main(long long *p) {\n    *p = *(volatile int *)0x0004A2C4;\n}\n",
     {"elf2bas: --run: the run at 0x0004A2C4 returned, the other did not\n",
      "elf2bas: --run at 0x24001230: read of 0x0004A2C4 outside the block, its arguments and its stack",
      "in main, fault.c:2)"},
     2},
    // Its own address in a register: each run leaves another value.
    {"DependsOnWhereItLies", Arm, "-fPIE", {"-m", "F", "--run", "F 1"},
     "void main(long long *p) {\n    unsigned at;\n    __asm__(\"mov %0, pc\" : \"=r\"(at));\n    *p = at;\n}\n",
     {"--run: the block leaves arg1 = ", " stored at 0x0004A2C4, but arg1 = ", " stored at 0x24001230: it behaves differently"}},
};

class RunFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RunFaultTest, IsOneLineThatSaysWhatWhereAndWhy) {
    const FaultCase& fault = GetParam();
    if (!crossCompilerFor(fault.target)) GTEST_SKIP() << "no cross compiler";
    TempDir dir;
    const auto elf = buildSmallBlock(dir.path, "fault", fault.target, fault.source, fault.flags);
    std::vector<std::string> arguments = fault.options;
    arguments.push_back(elf.string());
    const BinaryRun run = runElf2bas(arguments);
    EXPECT_EQ(run.exitCode, 1);
    // A warning on absolute addresses may come first; the run's lines are the last.
    std::size_t runLines = 0;
    for (std::size_t at = run.err.find("elf2bas: --run"); at != std::string::npos;
         at = run.err.find("elf2bas: --run", at + 1)) {
        EXPECT_TRUE(at == 0 || run.err[at - 1] == '\n');
        ++runLines;
    }
    EXPECT_EQ(runLines, fault.runLines) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
    for (const std::string& part : fault.expected) EXPECT_THAT(run.err, HasSubstr(part));
}

INSTANTIATE_TEST_SUITE_P(Faults, RunFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return info.param.label; });

// The C line comes from the line table of every DWARF version gcc writes.
// The assembler writes the line table, in version 3 unless it is told otherwise; it has no
// version 2 of its own, whose tables read as version 3 ones do.
class DwarfVersionTest : public ::testing::TestWithParam<std::tuple<TargetPlatform, int>> {};

TEST_P(DwarfVersionTest, GivesTheCLineOfTheFault) {
    const auto [target, version] = GetParam();
    if (!crossCompilerFor(target)) GTEST_SKIP() << "no cross compiler";
    TempDir dir;
    const std::string source = "long long main(long long *p) {\n    long long v = *p;\n\n"
                               "    return *(volatile long long *)0x20001000 + v;\n}\n";
    const std::string flags = (target == Arm ? "-fPIE " : "") + debugFlags(version);
    const auto elf = buildSmallBlock(dir.path, "deep", target, source, flags);
    const BinaryRun run = runElf2bas({"-m", "F", "--run", "F 1", elf.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("in main, deep.c:4)")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Versions, DwarfVersionTest,
                         ::testing::Combine(::testing::Values(Arm, Mips), ::testing::Values(2, 3, 4, 5)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Arm ? "Arm" : "Mips") + "Dwarf" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
