// What the installed kit refuses to build, each with the message a user reads in the build's
// output: the blocks would run wrong on the device, silently, if they were built.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/cmake_project.h"
#include "support/pty_session.h"

namespace {

using ::testing::HasSubstr;

struct Refusals {
    std::string toolchain;
    std::vector<std::string> messages;  // each printed by the build of the refusal project
};

void PrintTo(const Refusals& refusals, std::ostream* out) { *out << refusals.toolchain; }

constexpr const char* WritableData = "writable data (.data/.bss) cannot go into a BASIC block";
// The link names the table that is still in the block, and its C file.
constexpr const char* AddressTableNamed =
    "address_table.c: error: the constant 'operations' holds an address (a table of function pointers or of "
    "strings), which is fixed when the block is linked";
constexpr const char* NoCodeLeft = "no code is left for a block: a MERGE link keeps main and what it calls";

const Refusals AllRefusals[] = {
    {"cmm2",
     {WritableData, NoCodeLeft,
      "a constant holds an address (a table of function pointers or of strings), which is fixed when the block is "
      "linked",
      AddressTableNamed, "writable.c: error: the variable 'calls' is writable data (.bss)",
      "main does not start on a word, which its offset word needs: code built with -Os lies on halfwords"}},
    {"mmplus",
     {WritableData, NoCodeLeft,
      AddressTableNamed, "writable.c: error: the variable 'calls' is writable data (.sbss)",
      "the block is larger than the 65520 bytes that $gp reaches",
      "JOIN: code reaches constants, string literals or function addresses through $gp, which no JOIN block sets"}},
};

class KitRefusalTest : public ::testing::TestWithParam<Refusals> {};

TEST_P(KitRefusalTest, EachRefusedBlockFailsTheBuildWithItsReason) {
    const Refusals& refusals = GetParam();
    if (!programAvailable(crossCompilerOf(refusals.toolchain))) {
        GTEST_SKIP() << crossCompilerOf(refusals.toolchain) << " is not on PATH";
    }
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    const auto build = installed.root.file("refusals");
    const BinaryRun configured = configureProject(sourceDir() / "tests" / "e2e" / "kit_refusals", build,
                                                  {"--toolchain", installed.toolchain(refusals.toolchain).string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    // Every target fails on its own; the build goes on to the next (make: -k, Ninja: -k 0).
    std::vector<std::string> arguments = {"--build", build.string(), "--", "-k"};
    if (programAvailable("ninja")) arguments.push_back("0");
    const BinaryRun built = runCmake(arguments);
    EXPECT_NE(built.exitCode, 0);
    for (const std::string& message : refusals.messages) EXPECT_THAT(built.out + built.err, HasSubstr(message));
}

INSTANTIATE_TEST_SUITE_P(Targets, KitRefusalTest, ::testing::ValuesIn(AllRefusals),
                         [](const auto& info) { return info.param.toolchain; });

}  // namespace
