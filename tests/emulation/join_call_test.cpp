// What the warnings on JOIN calls stand for: real builds converted to JOIN blocks and run laid
// back to back, as calls between blocks need them. A build that is warned of misses its call;
// one that is not gives the host's result, wherever it is loaded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"
#include "emulation/emulated_call.h"
#include "emulation/example_calls.h"
#include "emulation/kit_build.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

// caller(a) = 7a + (a + 1) + 2, through three functions; __helper, which gets no block, lies
// where the case puts it.
constexpr const char* First = "__attribute__((noipa)) long long first(long long *a) { return *a + 1; }\n";
constexpr const char* Callee = "__attribute__((noipa)) long long callee(long long *a) { return *a * 7; }\n";
constexpr const char* Helper = "__attribute__((noipa)) long long __helper(long long a) { return a + 2; }\n";
constexpr const char* CallerWithoutHelper =
    "long long caller(long long *a) { return callee(a) + first(a) + 2; }\n";
constexpr const char* CallerWithHelper =
    "long long caller(long long *a) { return callee(a) + __helper(first(a)); }\n";

constexpr long long Argument = 6;
constexpr long long Expected = 7 * Argument + Argument + 1 + 2;

struct JoinCase {
    const char* label;
    std::vector<const char*> pieces;  // in the order of .text
    bool warned;
};

std::ostream& operator<<(std::ostream& out, const JoinCase& c) { return out << c.label; }

class JoinCalls : public ::testing::TestWithParam<std::tuple<TargetPlatform, JoinCase>> {
protected:
    TempDir dir;
    PinnedClock clock;
};

TEST_P(JoinCalls, MissOnTheDeviceExactlyWhenWarned) {
    const auto& [platform, c] = GetParam();
    if (!kitCompilerInstalled(platform)) GTEST_SKIP() << "no cross compiler";
    std::string source;
    for (const char* piece : c.pieces) source += piece;
    writeText(dir.file("calls.c"), source);
    run(kitCompiler(platform) + " -T " + quoted(kitLinkerScript(platform)) + " -o " + quoted(dir.file("calls.elf")) +
        " " + quoted(dir.file("calls.c")));
    const ConvertedBuild converted = convertBuild(dir.file("calls.elf"), BuildMode::Join, dir.file("calls.bas"));
    EXPECT_EQ(!converted.warnings.empty(), c.warned);

    const JoinLayout layout = joinLayout(converted.written);
    for (const std::uint32_t address : loadAddressesFor(platform)) {
        EmulatedCall call;
        call.platform = platform;
        call.words = layout.words;
        call.loadAddress = address;
        call.entryOffset = layout.offsets.at("caller");
        call.arguments = {integers({Argument})};
        const CallOutcome outcome = runCall(call);
        const bool right = outcome.returned && static_cast<long long>(outcome.result) == Expected;
        EXPECT_EQ(right, !c.warned) << "loaded at " << address << ": " << outcome.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothTargets, JoinCalls,
    ::testing::Combine(
        ::testing::Values(TargetPlatform::CMM2, TargetPlatform::MMPlus),
        ::testing::Values(JoinCase{"NoHelper", {First, Callee, CallerWithoutHelper}, false},
                          JoinCase{"HelperAfterTheBlocks", {First, Callee, CallerWithoutHelper, Helper}, false},
                          JoinCase{"HelperBetweenTheBlocks", {First, Helper, Callee, CallerWithoutHelper}, true},
                          JoinCase{"HelperCalled", {First, Callee, Helper, CallerWithHelper}, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == TargetPlatform::CMM2 ? "Cmm2" : "Mmplus") +
               std::get<1>(info.param).label;
    });

}  // namespace
