// The MM+ demo's MERGE block, as CFUNCTION and as CSUB, entered at main through its offset word,
// returns the host's result and writes what the host writes wherever it is loaded: its code
// reaches the table and the banner relative to where it runs.

#include <gtest/gtest.h>

#include "emulation/example_calls.h"
#include "emulation/host_examples.h"
#include "examples/example_conversion.h"
#include "support/test_files.h"

namespace {

FunctionCall mainWith(long long count, const std::vector<double>& values, const std::string& text) {
    return {"main",
            {integers({count}), floats(values), basicString(text)},
            [](std::vector<Bytes>& arguments) {
                return static_cast<std::uint64_t>(host_mips_demo::main_(
                    as<long long>(arguments[0]), as<double>(arguments[1]), as<char>(arguments[2])));
            },
            true};
}

class MipsDemoEmulation : public ::testing::TestWithParam<RoutineKind> {};

TEST_P(MipsDemoEmulation, MergeBlockGivesTheHostsResultsAtEveryAddress) {
    TempDir dir;
    const ExampleConversion conversion = convertExample(MipsDemo, BuildMode::Merge, GetParam(), dir.path);
    ASSERT_GT(conversion.result, 0);
    const BlockImage image = mergeImage(conversion.written);
    // Odd and even counts (the values are negated for odd ones), the last entry of the table,
    // and a count past it, which the table index wraps.
    const FunctionCall calls[] = {
        mainWith(3, {1.5, 0, 0, 0}, "hello"),
        mainWith(4, {-2.25, 0, 0, 0, 0}, ""),
        mainWith(7, {8, 0, 0, 0, 0, 0, 0, 0}, "x"),
        mainWith(9, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "a longer text than the banner"),
    };
    for (const FunctionCall& call : calls) {
        expectHostResults(TargetPlatform::MMPlus, image.words, image.entryOffset, call);
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, MipsDemoEmulation, ::testing::Values(RoutineKind::CFunction, RoutineKind::CSub),
                         [](const auto& info) { return info.param == RoutineKind::CFunction ? "CFunction" : "CSub"; });

}  // namespace
