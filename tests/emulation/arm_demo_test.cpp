// The CMM2 demo's MERGE block, entered at main through its offset word as the interpreter enters
// it, gives the host's results wherever it is loaded.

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
                host_arm_demo::main_(as<long long>(arguments[0]), as<double>(arguments[1]), as<char>(arguments[2]));
                return std::uint64_t{0};
            },
            false};
}

TEST(ArmDemoEmulation, MergeBlockGivesTheHostsResultsAtEveryAddress) {
    TempDir dir;
    const ExampleConversion conversion = convertExample(ArmDemo, BuildMode::Merge, RoutineKind::CSub, dir.path);
    ASSERT_GT(conversion.result, 0);
    const BlockImage image = mergeImage(conversion.written);
    // Fewer values than weights, more (only eight are weighed), none; values(n%) receives the sum.
    const FunctionCall calls[] = {
        mainWith(5, {1.5, -2.25, 3.0, 4.5, 0.125, 0.0}, "hello"),
        mainWith(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, ""),
        mainWith(0, {42.0}, "a longer text than the banner"),
    };
    for (const FunctionCall& call : calls) expectHostResults(TargetPlatform::CMM2, image.words, image.entryOffset, call);
}

}  // namespace
