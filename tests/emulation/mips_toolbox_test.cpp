// The MM+ toolbox, as CFUNCTION and as CSUB blocks: every function, as JOIN blocks called one by
// one, as JOIN blocks laid out as the call rewrite counts their words (sumRange calls
// sumIntegers), and inside the MERGE block, gives the host's results wherever it is loaded.

#include <gtest/gtest.h>

#include "emulation/example_calls.h"
#include "emulation/host_examples.h"
#include "examples/example_conversion.h"
#include "support/test_files.h"

namespace {

namespace host = host_mips_toolbox;

// The function that calls another block: alone, its call lands outside it.
constexpr const char* CallsAnotherBlock = "sumRange";

std::vector<FunctionCall> toolboxCalls() {
    const Bytes values = integers({1, -2, 3, 40000000000LL, 7, -9});
    return {
        {"sumIntegers", {values, integers({5})},
         [](std::vector<Bytes>& a) {
             return static_cast<std::uint64_t>(host::sumIntegers(as<long long>(a[0]), as<long long>(a[1])));
         },
         true},
        {"sumRange", {values, integers({1}), integers({4})},
         [](std::vector<Bytes>& a) {
             return static_cast<std::uint64_t>(
                 host::sumRange(as<long long>(a[0]), as<long long>(a[1]), as<long long>(a[2])));
         },
         true},
        {"fillFloats", {floats({0, 0, 0, 0, 9}), integers({4}), floats({-2.5})},
         [](std::vector<Bytes>& a) {
             host::fillFloats(as<double>(a[0]), as<long long>(a[1]), as<double>(a[2]));
             return std::uint64_t{0};
         },
         false},
        {"reverseText", {basicString("elf2bas, reversed")},
         [](std::vector<Bytes>& a) {
             host::reverseText(as<char>(a[0]));
             return std::uint64_t{0};
         },
         false},
        {"countChar", {basicString("banana bread"), basicString("a")},
         [](std::vector<Bytes>& a) {
             return static_cast<std::uint64_t>(host::countChar(as<char>(a[0]), as<char>(a[1])));
         },
         true},
    };
}

class MipsToolboxEmulation : public ::testing::TestWithParam<RoutineKind> {
protected:
    TempDir dir;
    ExampleConversion convert(BuildMode mode) {
        ExampleConversion conversion = convertExample(MipsToolbox, mode, GetParam(), dir.path);
        EXPECT_GT(conversion.result, 0);
        return conversion;
    }
};

TEST_P(MipsToolboxEmulation, JoinBlocksCalledOneByOneGiveTheHostsResults) {
    expectJoinBlocksAloneGiveHostResults(TargetPlatform::MMPlus, convert(BuildMode::Join).written, toolboxCalls(),
                                         CallsAnotherBlock);
}

TEST_P(MipsToolboxEmulation, JoinBlocksLaidOutBackToBackReachEachOther) {
    expectJoinLayoutGivesHostResults(TargetPlatform::MMPlus, convert(BuildMode::Join).written, toolboxCalls());
}

TEST_P(MipsToolboxEmulation, MergeBlockGivesTheHostsResultsFromEveryFunction) {
    const ExampleConversion conversion = convert(BuildMode::Merge);
    expectMergeFunctionsGiveHostResults(TargetPlatform::MMPlus, conversion.written, conversion.functionInfo,
                                        toolboxCalls());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, MipsToolboxEmulation, ::testing::Values(RoutineKind::CFunction, RoutineKind::CSub),
                         [](const auto& info) { return info.param == RoutineKind::CFunction ? "CFunction" : "CSub"; });

}  // namespace
