// The program's --run on every bundled example: the values it prints, stated here, are those
// that the same C leaves on the host.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "e2e/binary_run.h"
#include "emulation/host_examples.h"
#include "emulator/argument_bytes.h"
#include "emulator/call_text.h"
#include "examples/bundled_example.h"
#include "support/starter_call.h"

namespace {

using emulator::as;
using emulator::basicString;
using emulator::Bytes;
using emulator::floats;
using emulator::integers;
using emulator::ValueType;

// Runs the C of the bundled examples twice, natively on the host and through the program's --run,
// and holds both to the same stated lines. A host function works in place on byte buffers, which
// are then turned into lines with the program's own notation. The parameterized test compares
// these host lines with the stated ones first, then the program's output with the stated ones. A
// last test does the host half for the starter call, and checks that the call's text parses to the
// argument the host was given.
struct HostValue {
    ValueType type;
    Bytes memory;
};

// The lines --run prints for these values, from the program's own notation.
std::vector<std::string> valueLines(std::optional<long long> result, const std::vector<HostValue>& arguments) {
    // The result line comes first and is there only for a function that returns a value; arguments
    // follow, numbered from 1. A result of 1000 and one integer 3 give "result = 1000", "arg1 =
    // 3".
    std::vector<std::string> lines;
    if (result) lines.push_back("result = " + std::to_string(*result));
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        lines.push_back("arg" + std::to_string(index + 1) + " = " +
                        emulator::basicValue(arguments[index].type, arguments[index].memory));
    }
    return lines;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // Each pass takes the text up to the next newline and starts again after it. A final newline
    // adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives "a", "", "b".
    // Empty text gives no lines, so a run that prints nothing fails the comparison instead of
    // matching a blank line.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

struct ExampleRun {
    std::string label;
    BundledExample example;
    std::vector<std::string> options;
    std::string call;
    std::vector<std::string> stated;
    // A function rather than ready values, so that the host C runs inside the test and not while
    // the table is being built.
    std::function<std::vector<std::string>()> host;
};

void PrintTo(const ExampleRun& run, std::ostream* out) { *out << run.label; }

// 40000000000 does not fit in 32 bits, so a sum that loses its upper half shows up as a wrong
// result.
const Bytes ToolboxIntegers = integers({1, -2, 3, 40000000000LL, 7, -9});

const ExampleRun ExampleRuns[] = {
    {"ArmDemo", ArmDemo, {"-m", "Demo"}, "Demo 5, [1.5, -2.25, 3.0, 4.5, 0.125, 0.0], \"hello\"",
     {"arg1 = 230", "arg2 = [1.5, -2.25, 3.0, 4.5, 0.125, 2.475]", "arg3 = \"Made by elf2bas\""},
     [] {
         // The buffers must hold the same values as the call text above, since nothing derives one
         // from the other. The C writes into them through the pointers, so the lines may be made
         // only after the call.
         Bytes n = integers({5}), values = floats({1.5, -2.25, 3.0, 4.5, 0.125, 0.0}), text = basicString("hello");
         host_arm_demo::main_(as<long long>(n), as<double>(values), as<char>(text));
         return valueLines(std::nullopt, {{ValueType::Integer, n}, {ValueType::FloatArray, values}, {ValueType::String, text}});
     }},
    // averageFloats calls sumFloats: the blocks lie back to back.
    {"ArmToolboxCallingAnotherBlock", ArmToolbox, {"-j"}, "averageFloats [1.5, 2.5, 4.0], 3, 0.0",
     {"arg1 = [1.5, 2.5, 4.0]", "arg2 = 3", "arg3 = 2.6666666666666665"},
     [] {
         Bytes values = floats({1.5, 2.5, 4.0}), n = integers({3}), mean = floats({0.0});
         host_arm_toolbox::averageFloats(as<double>(values), as<long long>(n), as<double>(mean));
         return valueLines(std::nullopt, {{ValueType::FloatArray, values}, {ValueType::Integer, n}, {ValueType::Float, mean}});
     }},
    {"ArmToolboxStrings", ArmToolbox, {"-j"}, "countChar \"banana bread\", \"a\", 0",
     {"arg1 = \"banana bread\"", "arg2 = \"a\"", "arg3 = 4"},
     [] {
         Bytes text = basicString("banana bread"), c = basicString("a"), count = integers({0});
         host_arm_toolbox::countChar(as<char>(text), as<char>(c), as<long long>(count));
         return valueLines(std::nullopt, {{ValueType::String, text}, {ValueType::String, c}, {ValueType::Integer, count}});
     }},
    {"MipsDemoCFunction", MipsDemo, {"-m", "Demo", "-f"}, "Demo(3, [1.5, 0, 0, 0], \"hello\")",
     {"result = 1000", "arg1 = 3", "arg2 = [1.5, -1.5, -1.5, -1.5]", "arg3 = \"Made by elf2bas\""},
     [] {
         Bytes n = integers({3}), values = floats({1.5, 0, 0, 0}), text = basicString("hello");
         // The return value is needed here because -f makes the block a CFUNCTION, for which --run
         // prints a result line.
         const long long result = host_mips_demo::main_(as<long long>(n), as<double>(values), as<char>(text));
         return valueLines(result, {{ValueType::Integer, n}, {ValueType::FloatArray, values}, {ValueType::String, text}});
     }},
    {"MipsDemoCSub", MipsDemo, {"-m", "Demo"}, "Demo 4, [-2.25, 0, 0, 0, 0], \"\"",
     {"arg1 = 4", "arg2 = [-2.25, -2.25, -2.25, -2.25, -2.25]", "arg3 = \"Made by elf2bas\""},
     [] {
         Bytes n = integers({4}), values = floats({-2.25, 0, 0, 0, 0}), text = basicString("");
         // The same C function as in the row above, but without -f the block is a CSUB: the return
         // value is dropped and no result line is expected.
         host_mips_demo::main_(as<long long>(n), as<double>(values), as<char>(text));
         return valueLines(std::nullopt, {{ValueType::Integer, n}, {ValueType::FloatArray, values}, {ValueType::String, text}});
     }},
    // sumRange calls sumIntegers through the rewritten bal.
    {"MipsToolboxCallingAnotherBlock", MipsToolbox, {"-j", "-f"}, "sumRange([1, -2, 3, 40000000000, 7, -9], 1, 4)",
     {"result = 40000000008", "arg1 = [1, -2, 3, 40000000000, 7, -9]", "arg2 = 1", "arg3 = 4"},
     [] {
         // A copy, because the C takes a pointer it could write through and the shared constant
         // must stay as it is. The bounds count from 0 and both are included: elements 1 to 4 are
         // -2, 3, 40000000000 and 7, which add up to 40000000008.
         Bytes values = ToolboxIntegers, first = integers({1}), last = integers({4});
         const long long result = host_mips_toolbox::sumRange(as<long long>(values), as<long long>(first), as<long long>(last));
         return valueLines(result, {{ValueType::IntegerArray, values}, {ValueType::Integer, first}, {ValueType::Integer, last}});
     }},
    {"MipsToolboxString", MipsToolbox, {"-j"}, "reverseText \"elf2bas, reversed\"", {"arg1 = \"desrever ,sab2fle\""},
     [] {
         Bytes text = basicString("elf2bas, reversed");
         host_mips_toolbox::reverseText(as<char>(text));
         return valueLines(std::nullopt, {{ValueType::String, text}});
     }},
};

class ExampleRunTest : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(ExampleRunTest, PrintsWhatTheSameCLeavesOnTheHost) {
    const ExampleRun& example = GetParam();
    // Checked before the program runs, so a mistake in the stated lines shows as a difference from
    // the host and not only as a difference from the emulator.
    EXPECT_EQ(example.host(), example.stated);
    std::vector<std::string> arguments = example.options;
    arguments.insert(arguments.end(), {"--run", example.call, example.example.elfPath().string()});
    const BinaryRun run = runElf2bas(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Even a successful run must leave standard error empty, so a new warning for one of these
    // examples breaks the test.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(linesOf(run.out), example.stated);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRunTest, ::testing::ValuesIn(ExampleRuns),
                         [](const auto& info) { return info.param.label; });

TEST(StarterRun, TheStatedValuesAreThoseOfTheCOnTheHost) {
    // These literals repeat the arguments of StarterCall, and must be changed together with it.
    Bytes total = integers({5}), n = integers({3});
    host_starter::main_(as<long long>(total), as<long long>(n));
    const emulator::CallParse call = emulator::parseCall(StarterCall);
    // Both assertions end the test on failure, as the lines below reach into the parsed call and
    // index its arguments.
    ASSERT_TRUE(call.call) << call.problem;
    ASSERT_EQ(call.call->arguments.size(), 2u);
    // Compared with a fresh buffer and not with total, which the host call had a pointer to and
    // may have changed.
    EXPECT_EQ(call.call->arguments[0].memory, integers({5}));
    EXPECT_EQ(valueLines(std::nullopt, {{ValueType::Integer, total}, {ValueType::Integer, n}}), StarterValues);
}

}  // namespace
