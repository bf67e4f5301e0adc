// The warnings on instructions of real builds, as a build step meets them: C built by the
// cross compilers with the kit's flags and linker scripts, converted by the real binary with
// --Werror. What runs the same wherever the block lies is not warned; what does not, is.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"
#include "support/kit_flags.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;

constexpr const char* AsTheKit = "";
constexpr const char* NoFpie = "-fno-PIE";

// The non-empty pieces of the text between the separators: the words of a command line, the
// lines of an output.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> found;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// Float constants in literal pools: 8388608.0f (0x4B000000) beside 0.0f, which reads as
// "ldr r3, [pc, #0]" of the 0.0f when the pool is taken for code; a switch with a tbb table.
constexpr const char* FloatConstants =
    "float roundOff(float *x) { float r = (*x + 8388608.0f) - 8388608.0f; return r > 2.0f ? r : 0.0f; }\n"
    "float clampUnit(float *x) { return *x < 0.0f ? 0.0f : *x > 1.0f ? 1.0f : *x; }\n"
    "float tiny(float *x) { return *x > 1.0e-44f ? *x : 1.0e-44f; }\n"
    "float poly(float *x) { return ((0.25f * *x + 0.5f) * *x + 0.0f) * *x + 1.0e-3f; }\n"
    "extern float f1(float), f2(float), f3(float), f4(float), f5(float);\n"
    "float pick(long long *n, float *x) {\n"
    "  switch (*n) { case 1: return f1(*x); case 2: return f2(*x) + 1.0f; case 3: return f3(*x) * 3.0f;\n"
    "  case 4: return f4(*x) - 7.0f; case 5: return f5(*x) + 0.0f; case 7: return f1(*x) * f2(*x);\n"
    "  default: return 0.0f; } }\n"
    "float f1(float x) { return x + 1.0f; } float f2(float x) { return x * 0.0f; } float f3(float x) { return -x; }\n"
    "float f4(float x) { return x * 8388608.0f; } float f5(float x) { return x - 1.0e6f; }\n";
// A table read by index: the code forms the table's address.
constexpr const char* TableReader =
    "static const long long table[4] = {1, 22, 333, 4444};\n"
    "long long pick(long long *n) { return table[*n & 3]; }\n";
// Numbers whose high halves are those of the block's addresses: gcc builds them with lui and
// ori, or with lui and an addiu that ends past the block.
constexpr const char* HighHalfNumbers =
    "long long seed(long long *x) { return *x ^ 0x9D00ABCD; }\n"
    "long long mix(long long *h) { return (unsigned)(*h ^ 0x9D012345u) * 0x9D000193u; }\n"
    "unsigned floatBits(void) { union { float f; unsigned u; } v = {-0x1.01579ap-69f}; return v.u; }\n";
// A helper that gets no block, as the runtime's helpers are named, called and tail-called.
constexpr const char* HelperCall =
    "__attribute__((noipa)) long long __helper(long long a) { return a * 3 + 1; }\n"
    "long long scaled(long long *a) { return __helper(*a) + 1; }\n"
    "long long plain(long long *a) { return *a + 1; }\n";
constexpr const char* HelperTailCall =
    "__attribute__((noipa)) long long __helper(long long a) { return a * 3 + 1; }\n"
    "long long scaled(long long *a) { return __helper(*a + 1); }\n";
// The helper between two blocks: a call across it misses on the device, one after it does not.
constexpr const char* HelperBetweenBlocks =
    "__attribute__((noipa)) long long first(long long *a) { return *a + 1; }\n"
    "__attribute__((noipa)) long long __helper(long long a) { return a * 3 + 1; }\n"
    "__attribute__((noipa)) long long callee(long long *a) { return *a * 7; }\n"
    "long long caller(long long *a) { return callee(a) + first(a); }\n";

constexpr const char* AnyAddress = "0x[0-9A-F]{8}";

struct WarningCase {
    const char* label;
    const char* target;  // "cmm2" or "mmplus"
    const char* codeFlag;  // -fno-PIE to build CMM2 code without the kit's -fPIE
    const char* c;
    const char* layout;  // -j, or -m with a name
    std::vector<std::string> warnings;  // regular expressions, one per warning line
};

std::ostream& operator<<(std::ostream& out, const WarningCase& c) { return out << c.label; }

class BlockWarnings : public ::testing::TestWithParam<WarningCase> {
protected:
    TempDir dir;

    fs::path build(const WarningCase& c) {
        const std::string compiler = crossCompilerOf(c.target);
        if (!programAvailable(compiler)) return {};
        writeText(dir.file("prog.c"), c.c);
        const bool arm = std::string(c.target) == "cmm2";
        BinaryRunOptions options;
        options.program = compiler;
        options.arguments = pieces(std::string(arm ? KitCmm2Flags : KitMmplusFlags) + " " + c.codeFlag + " " +
                                  KitCommonFlags + " -Wall -Wextra -Werror", ' ');
        const fs::path script = sourceDir() / "kit" / "ld" / (arm ? "cmm2.ld" : "mmplus.ld");
        const std::vector<std::string> files = {"-T", script.string(), "-o", dir.file("prog.elf").string(),
                                                dir.file("prog.c").string()};
        options.arguments.insert(options.arguments.end(), files.begin(), files.end());
        const BinaryRun compiled = runBinary(options);
        EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
        return dir.file("prog.elf");
    }
};

TEST_P(BlockWarnings, NameWhatFailsOnTheDeviceAndFailWerror) {
    const WarningCase& c = GetParam();
    const fs::path elf = build(c);
    if (elf.empty()) GTEST_SKIP() << crossCompilerOf(c.target) << " missing";
    std::vector<std::string> arguments = {c.layout};
    if (std::string(c.layout) == "-m") arguments.push_back("Demo");
    arguments.insert(arguments.end(), {"--no-clipboard", "--Werror", "-o", dir.file("out.bas").string(), elf.string()});
    const BinaryRun run = runElf2bas(arguments, dir.path);
    const std::vector<std::string> warnings = pieces(run.err, '\n');
    ASSERT_EQ(warnings.size(), c.warnings.size()) << run.err;
    for (std::size_t index = 0; index < warnings.size(); ++index) {
        EXPECT_THAT(warnings[index], ContainsRegex("^elf2bas: warning: " + c.warnings[index])) << run.err;
    }
    EXPECT_EQ(run.exitCode, c.warnings.empty() ? 0 : 1);
    EXPECT_TRUE(fs::exists(dir.file("out.bas"))) << "--Werror still writes the file";
}

const std::string HelperCalled = std::string("1 call reaches code that is in no block, in 1 function: 'scaled' at ") +
                                 AnyAddress + " to '__helper'; a JOIN block holds the words of its own function only";

INSTANTIATE_TEST_SUITE_P(
    Builds, BlockWarnings,
    ::testing::Values(
        WarningCase{"Cmm2FloatConstants", "cmm2", AsTheKit, FloatConstants, "-m", {}},
        WarningCase{"Cmm2TableWithoutFpie", "cmm2", NoFpie, TableReader, "-m",
                    {std::string("1 ldr instruction loads a literal address of .text or .rodata, in 1 function: "
                                 "'pick' at ") + AnyAddress + "; the interpreter runs a block where it stores it"}},
        WarningCase{"MmplusHighHalfNumbers", "mmplus", AsTheKit, HighHalfNumbers, "-m", {}},
        WarningCase{"MmplusTableByLinkAddress", "mmplus", AsTheKit, TableReader, "-m",
                    {std::string("1 lui instruction forms an address of .text or .rodata, in 1 function: 'pick' at ") +
                     AnyAddress}},
        WarningCase{"Cmm2JoinCallingAHelper", "cmm2", AsTheKit, HelperCall, "-j", {HelperCalled}},
        WarningCase{"Cmm2JoinTailCallingAHelper", "cmm2", AsTheKit, HelperTailCall, "-j", {HelperCalled}},
        WarningCase{"MmplusJoinCallingAHelper", "mmplus", AsTheKit, HelperCall, "-j", {HelperCalled}},
        WarningCase{"Cmm2MergeCallingAHelper", "cmm2", AsTheKit, HelperCall, "-m", {}},
        WarningCase{"MmplusMergeCallingAHelper", "mmplus", AsTheKit, HelperCall, "-m", {}},
        // bl keeps its distance from caller to callee, both after the helper; the MM+ rewrite
        // of a jal counts from the first block, before the helper.
        WarningCase{"Cmm2JoinCallingAcrossAHelper", "cmm2", AsTheKit, HelperBetweenBlocks, "-j",
                    {std::string("1 call reaches a block at a distance that the blocks do not keep, in 1 function: "
                                 "'caller' at ") + AnyAddress + " to 'first'; the blocks lie back to back"}},
        WarningCase{"MmplusJoinCallingAcrossAHelper", "mmplus", AsTheKit, HelperBetweenBlocks, "-j",
                    {std::string("1 call reaches a block at a distance that the blocks do not keep, in 1 function: "
                                 "'caller' at ") + AnyAddress + " to 'callee'; the blocks lie back to back"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
