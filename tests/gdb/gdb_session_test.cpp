// The real gdb-multiarch, in batch mode, against elf2bas --run CALL --gdb, on blocks built by the
// installed kit in Debug: the starter, and a block of our own with a loop, a helper and a local
// array; breakpoints by line and by name, steps, finish, registers, memory, a watchpoint, the end
// of the run with its value lines, and a fault with its line in the backtrace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e/cmake_project.h"
#include "emulator/block_run.h"
#include "emulator/emulated_call.h"
#include "gdb/served_run.h"
#include "support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* Debugger = "gdb-multiarch";

// One kit target the tests run on. The name picks the toolchain file and the cross compiler and
// also ends the test's name, so it must be unique and hold nothing but letters, digits and
// underscores.
struct Target {
    std::string name;  // of the kit's toolchain file
    TargetPlatform platform;
    std::string cMain;  // the C main's name in the debugger: on MM+ the kit's entry is main
};

const Target Targets[] = {
    {"cmm2", TargetPlatform::CMM2, "main"},
    {"mmplus", TargetPlatform::MMPlus, "__elf2bas_main"},
};

// Builds blocks with the installed kit and lets the debugger work on one of them: starter or
// ownBlocks builds, debug runs the session, and the test then checks what the debugger and elf2bas
// each printed. googletest makes a new fixture for each test, so no test shares its installed
// object with another.
class GdbSession : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT here keeps the test body from running, so the bodies can count
        // on the emulator, the debugger, a cross compiler and the installed kit.
        if (!emulator::emulatorBuiltIn()) GTEST_SKIP() << "this build cannot --run";
        if (!programAvailable(Debugger)) GTEST_SKIP() << Debugger << " is not on PATH";
        if (!programAvailable(crossCompilerOf(GetParam().name))) GTEST_SKIP() << "no cross compiler";
        ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    }

    // A project built in Debug with the kit's toolchain file; its build folder.
    fs::path build(const fs::path& source) {
        const fs::path folder = installed.root.file("build-" + source.filename().string());
        const BinaryRun configured = configureProject(
            source, folder, {"--toolchain", installed.toolchain(GetParam().name).string(), "-DCMAKE_BUILD_TYPE=Debug"});
        // EXPECT and not ASSERT, which needs a function returning void: a failed configuration is
        // recorded with its output, and the build is still tried.
        EXPECT_EQ(configured.exitCode, 0) << configured.out << configured.err;
        const BinaryRun built = buildProject(folder);
        EXPECT_EQ(built.exitCode, 0) << built.out << built.err;
        return folder;
    }

    fs::path starter() {
        const fs::path source = installed.root.file("starter");
        // The copy has no overwrite option, so a second call in the same test would throw on the
        // files already there.
        fs::copy(installed.kit() / "starter", source, fs::copy_options::recursive);
        return build(source) / "starter.elf";
    }

    // Returns the build folder rather than one ELF file, since the tests take squares.elf and
    // wild_write.elf from it.
    fs::path ownBlocks() {
        const fs::path source = installed.root.file("blocks");
        fs::copy(sourceDir() / "tests" / "gdb" / "blocks", source, fs::copy_options::recursive);
        return build(source);
    }

    // The debugger's session on the block, and elf2bas's run after it.
    struct Session {
        BinaryRun gdb;
        BinaryRun served;
    };
    Session debug(const fs::path& elf, const std::string& name, const std::string& call,
                  const std::vector<std::string>& commands) {
        ServedRun served({"-m", name, "--run", call, "--gdb", elf.string()});
        EXPECT_NE(served.port, 0) << served.firstLines;
        // Without a port there is nothing to connect to. The empty session makes the caller's
        // output checks fail too, after firstLines has shown what was printed instead.
        if (served.port == 0) return {};
        Session session{runGdb(served.command, commands), {}};
        // This must follow runGdb: the value lines and the exit code exist once the debugger has
        // let the run end.
        session.served = served.finish();
        return session;
    }

    // Whether a "Breakpoint N at 0x..." address lies in the block where the run stores it.
    static bool atLoadAddress(const std::string& output, TargetPlatform platform) {
        static const std::regex breakpoint("Breakpoint [0-9]+ at 0x([0-9a-f]+)");
        std::smatch match;
        // The first breakpoint in the output is the one judged; without any the answer is false.
        if (!std::regex_search(output, match, breakpoint)) return false;
        const std::uint64_t address = std::stoull(match[1].str(), nullptr, 16);
        const std::uint32_t load = emulator::runAddressesFor(platform).front();
        // The window is 4096 bytes long: with a load address of 0x9D04A2C4, the last address that
        // passes is 0x9D04B2C3.
        return address >= load && address < load + 0x1000;
    }

    InstalledElf2bas installed;
};

TEST_P(GdbSession, TheStarterStopsInItsHelperAndEndsWithTheValueLinesOfRun) {
    const fs::path elf = starter();
    // finish stores the returned value as $1, so the print after it is $2. That one still reads 5,
    // the total passed in, because the square is returned but not yet added.
    const Session session = debug(elf, "Starter", "Starter 5, 3",
                                  {"info registers", "break squareOf", "continue", "bt", "finish", "print *total",
                                   "continue"});
    const std::string& out = session.gdb.out;
    SCOPED_TRACE(session.gdb.err);
    // The debugger lists Arm registers one to a line and MIPS registers in rows under their names,
    // so each target needs its own pattern. Both pin the upper half of the stack pointer.
    EXPECT_THAT(out, GetParam().platform == TargetPlatform::CMM2
                         ? ::testing::ContainsRegex("\nsp +0x3081[0-9a-f]{4} .*\nlr .*\npc .*\nxpsr ")
                         : ::testing::ContainsRegex("gp +sp +s8 +ra\n R24 .* a080[0-9a-f]{4} .*\n +status "));
    EXPECT_TRUE(atLoadAddress(out, GetParam().platform)) << out;
    EXPECT_THAT(out, HasSubstr("starter.c, line 19."));
    EXPECT_THAT(out, HasSubstr("Breakpoint 1, squareOf (n=3) at "));
    EXPECT_THAT(out, HasSubstr(" in " + GetParam().cMain + " (total=0x"));
    EXPECT_THAT(out, HasSubstr("Value returned is $1 = 9"));
    EXPECT_THAT(out, HasSubstr("$2 = 5"));
    EXPECT_THAT(out, HasSubstr("[Inferior 1 (Remote target) exited normally]"));
    EXPECT_EQ(session.served.exitCode, 0) << session.served.err;
    // The total is 5 + 3 * 3 = 14.
    EXPECT_EQ(session.served.out, "arg1 = 14\narg2 = 3\n");
}

TEST_P(GdbSession, StepsThroughALoopAndAHelperAndWatchesTheArgumentBeingWritten) {
    const fs::path elf = ownBlocks() / "squares.elf";
    // An array of two integers gives total 16 bytes, the four words that x/4wx reads. delete drops
    // both breakpoints, as the one in the loop body would stop the remaining passes before the
    // watchpoint fires. -location watches the address and not the expression in main's frame, so
    // leaving that frame causes no extra stop and the last continue reaches the exit.
    const Session session = debug(elf, "Squares", "Squares [0, 0], 5",
                                  {"break fillSquares", "break squares.c:25", "continue", "next", "next", "step",
                                   "finish", "continue", "print table", "print *total", "print sum", "next",
                                   "x/4wx total", "delete", "watch -location *total", "continue", "continue"});
    const std::string& out = session.gdb.out;
    SCOPED_TRACE(session.gdb.err);
    EXPECT_TRUE(atLoadAddress(out, GetParam().platform)) << out;
    EXPECT_THAT(out, HasSubstr("Breakpoint 1, fillSquares (table="));
    EXPECT_THAT(out, HasSubstr("squareOf (n=n@entry=0) at "));
    EXPECT_THAT(out, HasSubstr("9\t    return n * n;"));
    EXPECT_THAT(out, HasSubstr("Value returned is $1 = 0"));
    EXPECT_THAT(out, HasSubstr("Breakpoint 2, " + GetParam().cMain + " (total=0x"));
    EXPECT_THAT(out, HasSubstr("25\t        sum += table[i];"));
    // All eight squares are there although n is 5: the block fills the whole table and limits just
    // the sum.
    EXPECT_THAT(out, HasSubstr("= {0, 1, 4, 9, 16, 25, 36, 49}"));
    EXPECT_THAT(out, HasSubstr("24\t    for (int i = 0; i < count; i++)"));
    EXPECT_THAT(out, ::testing::ContainsRegex(":\t0x00000000\t0x00000000\t0x00000000\t0x00000000"));
    // The watchpoint is number 3 because deleted breakpoints do not free their numbers. The block
    // writes total once, after its loop, so the value goes from 0 straight to 0 + 1 + 4 + 9 + 16 =
    // 30.
    EXPECT_THAT(out, HasSubstr("Hardware watchpoint 3: -location *total\n\nOld value = 0\nNew value = 30"));
    EXPECT_THAT(out, HasSubstr("[Inferior 1 (Remote target) exited normally]"));
    EXPECT_EQ(session.served.exitCode, 0) << session.served.err;
    EXPECT_EQ(session.served.out, "arg1 = [30, 0]\narg2 = 5\n");
}

TEST_P(GdbSession, AFaultStopsWithSigsegvAtItsLineAndEndsTheRunAsRunTellsIt) {
    const fs::path elf = ownBlocks() / "wild_write.elf";
    // The first continue runs into the fault, bt reads the stopped block, and the second continue
    // lets the fault end the run.
    const Session session = debug(elf, "WildWrite", "WildWrite 7", {"continue", "bt", "continue"});
    const std::string& out = session.gdb.out;
    SCOPED_TRACE(session.gdb.err);
    EXPECT_THAT(out, HasSubstr("Program received signal SIGSEGV, Segmentation fault."));
    EXPECT_THAT(out, ::testing::ContainsRegex("#0  0x[0-9a-f]+ in " + GetParam().cMain +
                                              " \\(value=0x[0-9a-f]+\\) at .*wild_write.c:9"));
    EXPECT_THAT(out, HasSubstr("Program terminated with signal SIGSEGV, Segmentation fault."));
    EXPECT_EQ(session.served.exitCode, 1);
    EXPECT_THAT(session.served.err, HasSubstr("outside the block, its arguments and its stack, at pc 0x"));
    EXPECT_THAT(session.served.err, HasSubstr("wild_write.c:9)\n"));
    // The run must end as a fault, not as a session that the debugger broke off.
    EXPECT_THAT(session.served.err, Not(HasSubstr("the debugger ended the run")));
    EXPECT_EQ(session.served.out, "");
}

INSTANTIATE_TEST_SUITE_P(Targets, GdbSession, ::testing::ValuesIn(Targets),
                         [](const auto& info) { return info.param.name; });

}  // namespace
