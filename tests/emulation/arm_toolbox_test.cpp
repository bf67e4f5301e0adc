// The CMM2 toolbox: every function, as JOIN blocks called one by one, as JOIN blocks laid out
// back to back (averageFloats calls sumFloats), and inside the MERGE block, gives the host's
// results wherever it is loaded.

#include <gtest/gtest.h>

#include "emulation/example_calls.h"
#include "emulation/host_examples.h"
#include "examples/example_conversion.h"
#include "support/test_files.h"

namespace {

namespace host = host_arm_toolbox;

// The function that calls another block: alone, its call lands outside it.
constexpr const char* CallsAnotherBlock = "averageFloats";

// Each entry holds a function's name, its argument memory and a lambda that runs the host's build
// of the function on such memory. The lambdas view the raw bytes as typed pointers and return a
// constant 0, so results show only in the argument bytes.
std::vector<FunctionCall> toolboxCalls() {
    // These values are exact in binary, and so are their sum, 6.875, and their average, 1.375, so
    // rounding does not blur a comparison.
    const Bytes values = floats({1.5, -2.25, 3.0, 4.5, 0.125});
    // The first count, 4, is one short of its array: the first four integers add to 40000000002,
    // which does not fit in 32 bits, and a loop running one step too far would add the 7.
    return {
        {"sumIntegers", {integers({1, -2, 3, 40000000000LL, 7}), integers({4}), integers({0})},
         [](std::vector<Bytes>& a) {
             host::sumIntegers(as<long long>(a[0]), as<long long>(a[1]), as<long long>(a[2]));
             return std::uint64_t{0};
         },
         false},
        {"scaleFloats", {values, integers({5}), floats({-2.5})},
         [](std::vector<Bytes>& a) {
             host::scaleFloats(as<double>(a[0]), as<long long>(a[1]), as<double>(a[2]));
             return std::uint64_t{0};
         },
         false},
        {"sumFloats", {values, integers({5}), floats({0})},
         [](std::vector<Bytes>& a) {
             host::sumFloats(as<double>(a[0]), as<long long>(a[1]), as<double>(a[2]));
             return std::uint64_t{0};
         },
         false},
        {"averageFloats", {values, integers({5}), floats({0})},
         [](std::vector<Bytes>& a) {
             host::averageFloats(as<double>(a[0]), as<long long>(a[1]), as<double>(a[2]));
             return std::uint64_t{0};
         },
         false},
        {"reverseText", {basicString("elf2bas, reversed")},
         [](std::vector<Bytes>& a) {
             // The single string is both input and output.
             host::reverseText(as<char>(a[0]));
             return std::uint64_t{0};
         },
         false},
        {"countChar", {basicString("banana bread"), basicString("a"), integers({0})},
         [](std::vector<Bytes>& a) {
             // The text holds four of the letter sought, three in the first word and one in the
             // second.
             host::countChar(as<char>(a[0]), as<char>(a[1]), as<long long>(a[2]));
             return std::uint64_t{0};
         },
         false},
    };
}

// GoogleTest constructs the fixture anew for each test, so the tests do not share an output
// directory.
struct ArmToolboxEmulation : ::testing::Test {
    TempDir dir;
    ExampleConversion convert(BuildMode mode) {
        ExampleConversion conversion = convertExample(ArmToolbox, mode, RoutineKind::CSub, dir.path);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile
        // in a function that returns one. After a failure the conversion is still handed back and
        // the test goes on.
        EXPECT_GT(conversion.result, 0);
        return conversion;
    }
};

TEST_F(ArmToolboxEmulation, JoinBlocksCalledOneByOneGiveTheHostsResults) {
    expectJoinBlocksAloneGiveHostResults(TargetPlatform::CMM2, convert(BuildMode::Join).written, toolboxCalls(),
                                         CallsAnotherBlock);
}

// No exception is named here: with all blocks in one image, the call that leaves averageFloats can
// land in sumFloats.
TEST_F(ArmToolboxEmulation, JoinBlocksLaidOutBackToBackReachEachOther) {
    expectJoinLayoutGivesHostResults(TargetPlatform::CMM2, convert(BuildMode::Join).written, toolboxCalls());
}

TEST_F(ArmToolboxEmulation, MergeBlockGivesTheHostsResultsFromEveryFunction) {
    // Kept in a variable because two parts of it are needed: the listing and the function table. A
    // merged block has one entry word, so the start of each single function has to come from the
    // table.
    const ExampleConversion conversion = convert(BuildMode::Merge);
    expectMergeFunctionsGiveHostResults(TargetPlatform::CMM2, conversion.written, conversion.functionInfo,
                                        toolboxCalls());
}

}  // namespace
