// --run on the command line: a wrong call is one line and exit code 2, before or after the
// conversion; a run writes the BASIC text only where -o says, and then the text a plain
// conversion writes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/binary_run.h"
#include "examples/bundled_example.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Feeds the program one bad --run call per row and expects a refusal with an exact message. The
// parameterized test copies the row's ELF file into a fresh directory, runs the program without
// -o, and checks the exit code, both output streams and that no BASIC file appears. A second test
// makes one valid call with and without -o, and compares the text it writes with that of a plain
// conversion.
struct WrongCall {
    std::string label;
    BundledExample example;
    std::vector<std::string> options;
    std::string call;
    std::string line;
};

void PrintTo(const WrongCall& call, std::ostream* out) { *out << call.label; }

// Two rows step just over a limit or well past it: eleven arguments where ten are allowed, 300
// bytes where 255 are. The last two turn on -f: with it a block is a CFUNCTION and needs
// parentheses, without it a CSUB and takes none.
const WrongCall WrongCalls[] = {
    {"UnknownJoinBlock", ArmToolbox, {"-j"}, "sumAll [1], 1, 0",
     "elf2bas: --run: no block named 'sumAll'; the blocks are sumIntegers, scaleFloats, sumFloats, averageFloats, "
     "reverseText, countChar"},
    {"UnknownMergeName", MipsDemo, {"-m", "Demo", "-f"}, "Other(1)",
     "elf2bas: --run: no block named 'Other'; the blocks are Demo"},
    {"TooManyArguments", ArmToolbox, {"-j"}, "countChar 1,2,3,4,5,6,7,8,9,10,11",
     "elf2bas: --run: at most 10 arguments can be passed, as the interpreter passes them"},
    {"StringOver255Bytes", MipsToolbox, {"-j"}, "reverseText \"" + std::string(300, 'a') + "\"",
     "elf2bas: --run: argument 1: a string holds at most 255 bytes, this one 300"},
    {"MalformedNumber", MipsDemo, {"-m", "Demo", "-f"}, "Demo(3, [1.5, 0..5], \"x\")",
     "elf2bas: --run: argument 2: '0..5' is not a number"},
    {"CFunctionCalledAsCSub", MipsToolbox, {"-j", "-f"}, "countChar \"a\", \"a\"",
     "elf2bas: --run: 'countChar' is a CFUNCTION: call it with its arguments in parentheses, countChar(...)"},
    {"CSubCalledAsCFunction", ArmDemo, {"-m", "Demo"}, "Demo(1, [0], \"\")",
     "elf2bas: --run: 'Demo' is a CSUB, which returns nothing: call it as Demo ..."},
};

class WrongCallTest : public ::testing::TestWithParam<WrongCall> {};

TEST_P(WrongCallTest, IsOneLineAndExitCode2AndWritesNothing) {
    const WrongCall& wrong = GetParam();
    TempDir dir;
    const fs::path elf = dir.file("prog.elf");
    fs::copy_file(wrong.example.elfPath(), elf);
    std::vector<std::string> arguments = wrong.options;
    // The whole call, spaces and quotes included, is one element of the argument list, so it
    // reaches --run as a single value.
    arguments.insert(arguments.end(), {"--run", wrong.call, elf.string()});
    const BinaryRun run = runElf2bas(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, wrong.line + "\n");
    EXPECT_FALSE(fs::exists(dir.file("prog_CSUB.bas")));
}

INSTANTIATE_TEST_SUITE_P(Calls, WrongCallTest, ::testing::ValuesIn(WrongCalls),
                         [](const auto& info) { return info.param.label; });

TEST(RunOutput, WritesTheTextOnlyWhereOutputSaysAndThenAsAPlainConversionDoes) {
    TempDir dir;
    const fs::path elf = dir.file("demo.elf");
    fs::copy_file(MipsDemo.elfPath(), elf);
    const std::string call = "Demo(3, [1.5, 0, 0, 0], \"hello\")";
    const BinaryRun alone = runElf2bas({"-m", "Demo", "-f", "--run", call, elf.string()});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_FALSE(fs::exists(dir.file("demo_CSUB.bas")));

    const BinaryRun written = runElf2bas({"-m", "Demo", "-f", "--run", call, "-o", dir.file("run.bas").string(), elf.string()});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    // Adding -o must leave the printed values unchanged.
    EXPECT_EQ(written.out, alone.out);
    const BinaryRun plain = runElf2bas({"-m", "Demo", "-f", "--no-clipboard", "-o", dir.file("plain.bas").string(), elf.string()});
    EXPECT_EQ(plain.exitCode, 0);
    // Drops everything before the first newline, so two runs compare equal although their first
    // lines differ. Text without a newline makes substr throw, because find then returns npos, and
    // the test fails.
    const auto withoutDate = [](std::string text) { return text.substr(text.find('\n')); };
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("run.bas"))), withoutDate(readFileBytes(dir.file("plain.bas"))));
}

}  // namespace
