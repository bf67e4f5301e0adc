// 64-bit division from the cross compiler's own libgcc, its code let into .text by the linker
// script: as one MERGE block it runs the same wherever it is loaded and is not warned of (on
// MM+ the linker's stub that puts a helper's own address into $t9 included); as JOIN blocks,
// whose helpers are in no block, each call of a helper is named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/argument_bytes.h"
#include "emulation/example_calls.h"
#include "emulation/kit_build.h"
#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* Division =
    "long long quotient(long long *a, long long *b) { return *a / *b; }\n"
    "long long remainder(long long *a, long long *b) { return *a % *b; }\n";

long long hostQuotient(long long a, long long b) { return a / b; }
long long hostRemainder(long long a, long long b) { return a % b; }
constexpr long long Dividend = -7000000000123LL;
constexpr long long Divisor = 977;

std::uint64_t resultOf(long long (*host)(long long, long long), std::vector<Bytes>& arguments) {
    return static_cast<std::uint64_t>(host(*as<long long>(arguments[0]), *as<long long>(arguments[1])));
}

// The kit's linker script with libgcc's plain .text among the code.
constexpr const char* CodeInput = "    *(.text.*)\n";
constexpr const char* LibgccCode = "    *libgcc.a:*(.text)\n";

struct Target {
    TargetPlatform platform;
    const char* helper;  // what the JOIN warning names as called
};

std::ostream& operator<<(std::ostream& out, const Target& target) { return out << target.helper; }

// Debian's MIPS libgcc objects are marked abicalls and hard-float, which the linker warns of.
std::string withoutFatalWarnings(std::string flags) {
    const std::string fatal = " -Wl,--fatal-warnings";
    const std::size_t at = flags.find(fatal);
    return at == std::string::npos ? flags : flags.erase(at, fatal.size());
}

class LibgccDivision : public ::testing::TestWithParam<Target> {
protected:
    TempDir dir;
    PinnedClock clock;

    void SetUp() override {
        if (!kitCompilerInstalled(GetParam().platform)) GTEST_SKIP() << "no cross compiler";
        std::string script = readFileBytes(kitLinkerScript(GetParam().platform));
        const std::size_t code = script.find(CodeInput);
        ASSERT_NE(code, std::string::npos);
        script.insert(code + std::string(CodeInput).size(), LibgccCode);
        writeText(dir.file("libgcc.ld"), script);
        writeText(dir.file("division.c"), Division);
        run(withoutFatalWarnings(kitCompiler(GetParam().platform)) + " -T " + quoted(dir.file("libgcc.ld")) + " -o " +
            quoted(dir.file("division.elf")) + " " + quoted(dir.file("division.c")) + " -lgcc");
    }

    ConvertedBuild convert(BuildMode mode) {
        const char* output = mode == BuildMode::Merge ? "merge.bas" : "join.bas";
        return convertBuild(dir.file("division.elf"), mode, dir.file(output));
    }
};

TEST_P(LibgccDivision, RunsAnywhereAsOneBlockWithoutAWarning) {
    const ConvertedBuild merged = convert(BuildMode::Merge);
    EXPECT_THAT(merged.warnings, IsEmpty());
    const std::vector<FunctionCall> calls = {
        {"quotient", {integers({Dividend}), integers({Divisor})},
         [](std::vector<Bytes>& a) { return resultOf(hostQuotient, a); }, true},
        {"remainder", {integers({Dividend}), integers({Divisor})},
         [](std::vector<Bytes>& a) { return resultOf(hostRemainder, a); }, true},
    };
    expectMergeFunctionsGiveHostResults(GetParam().platform, merged.written, merged.functionInfo, calls);
}

TEST_P(LibgccDivision, NamesEachCallOfAHelperFromJoinBlocks) {
    EXPECT_THAT(convert(BuildMode::Join).warnings,
                ElementsAre(AllOf(HasSubstr("2 calls reach code that is in no block, in 2 functions: "),
                                  HasSubstr(std::string("'quotient' at ")), HasSubstr(GetParam().helper))));
}

INSTANTIATE_TEST_SUITE_P(
    BothTargets, LibgccDivision,
    ::testing::Values(Target{TargetPlatform::CMM2, "to '__aeabi_ldivmod'"},
                      Target{TargetPlatform::MMPlus, "to '.pic.__divdi3'"}),
    [](const auto& info) { return info.param.platform == TargetPlatform::CMM2 ? "Cmm2" : "Mmplus"; });

}  // namespace
