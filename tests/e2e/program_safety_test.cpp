// A program is never lost: updates of one program by runs at the same time, runs ended by a
// signal, programs of other users, private programs, and ELF files for another machine, all
// through the real binary.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/binary_run.h"
#include "e2e/cmake_project.h"
#include "elf/elf_patch.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using Clock = std::chrono::steady_clock;

constexpr uid_t Nobody = 65534;
constexpr uid_t OtherUser = 12345;
constexpr gid_t OtherGroup = 12346;
constexpr std::size_t LargeProgramBytes = 30 * 1024 * 1024;
constexpr auto TemporaryWaitLimit = std::chrono::seconds{20};

fs::path source(const std::string& name) { return sourceDir() / name; }

bool isTemporary(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.find(".elf2bas-") != std::string::npos && name.ends_with(".tmp");
}

std::vector<fs::path> temporariesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isTemporary(entry->path())) found.push_back(entry->path());
    }
    return found;
}

// elf2bas started without waiting for it, standard output thrown away and standard error too,
// or into a file; as another user when one is named.
pid_t startElf2bas(const std::vector<std::string>& arguments, const fs::path& folder,
                   std::optional<uid_t> user = std::nullopt, const fs::path& errorFile = {}) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int devNull = open("/dev/null", O_RDWR);
    const int error = errorFile.empty() ? devNull : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (user && (setgid(*user) != 0 || setuid(*user) != 0)) _exit(125);
    std::vector<char*> argv{const_cast<char*>(ELF2BAS_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int waitStatus(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// A program beside the CMM2 toolbox's ELF file: the sample program, stale for it, and with
// enough lines of the user's after it that an update takes a while.
struct LargeProgram {
    TempDir dir;
    fs::path program = dir.file("prog.bas");
    std::string text;

    LargeProgram() {
        fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("prog.elf"));
        text = readFileBytes(source("examples/programs/toolbox_cmm2.bas"));
        for (int line = 0; text.size() < LargeProgramBytes; ++line) {
            text += "' a line of the user's, number " + std::to_string(line) + ", kept as it is\r\n";
        }
        writeText(program, text);
    }

    std::vector<std::string> update() const { return {"-j", "-u", "prog.bas", "prog.elf"}; }

    // An update started and caught while its temporary is there; a run that ended before it
    // was seen (a fast disk) is tried again on the old program. Null when none was caught.
    std::optional<pid_t> updateCaughtWriting() const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            writeText(program, text);
            const pid_t child = startElf2bas(update(), dir.path);
            const Clock::time_point deadline = Clock::now() + TemporaryWaitLimit;
            bool ended = false;
            while (Clock::now() < deadline && !ended) {
                if (!temporariesIn(dir.path).empty()) return child;
                ended = waitpid(child, nullptr, WNOHANG) == child;
            }
            if (!ended) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
        return std::nullopt;
    }
};

TEST(ProgramSafety, TwoRunsUpdatingDifferentBlocksOfOneProgramBothLand) {
    TempDir dir;
    fs::copy_file(source("examples/arm/demo.elf"), dir.file("demo.elf"));
    fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("toolbox.elf"));
    const std::string sample = readFileBytes(source("examples/programs/toolbox_cmm2.bas"));
    for (int round = 0; round < 20; ++round) {
        writeText(dir.file("p.bas"), sample);
        const pid_t merge = startElf2bas({"-m", "Demo", "-u", "p.bas", "demo.elf"}, dir.path);
        const pid_t join = startElf2bas({"-j", "-u", "p.bas", "toolbox.elf"}, dir.path);
        const int mergeStatus = waitStatus(merge);
        const int joinStatus = waitStatus(join);
        ASSERT_TRUE(WIFEXITED(mergeStatus) && WEXITSTATUS(mergeStatus) == 0) << "round " << round;
        ASSERT_TRUE(WIFEXITED(joinStatus) && WEXITSTATUS(joinStatus) == 0) << "round " << round;
        const BinaryRun mergeCheck = runElf2bas({"-m", "Demo", "--check", "p.bas", "demo.elf"}, dir.path);
        const BinaryRun joinCheck = runElf2bas({"-j", "--check", "p.bas", "toolbox.elf"}, dir.path);
        ASSERT_EQ(mergeCheck.exitCode, 0) << "round " << round << ": " << mergeCheck.err;
        ASSERT_EQ(joinCheck.exitCode, 0) << "round " << round << ": " << joinCheck.err;
    }
}

TEST(ProgramSafety, ARunThatCannotHaveTheProgramInTimeSaysSoAndLeavesIt) {
    TempDir dir;
    fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("prog.elf"));
    const std::string sample = readFileBytes(source("examples/programs/toolbox_cmm2.bas"));
    writeText(dir.file("p.bas"), sample);
    const int held = open(dir.file("p.bas").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const BinaryRun update = runElf2bas({"-j", "--lock-wait", "1", "-u", "p.bas", "prog.elf"}, dir.path);
    const BinaryRun check = runElf2bas({"-j", "--lock-wait=1", "--check", "p.bas", "prog.elf"}, dir.path);
    close(held);
    const std::string timedOut =
        "p.bas: another elf2bas run has held it for 1 seconds; the program is left as it was "
        "(--lock-wait sets the wait)\n";
    EXPECT_EQ(update.exitCode, 1);
    EXPECT_EQ(update.err, timedOut);
    EXPECT_THAT(update.out, IsEmpty());
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.err, timedOut);
    EXPECT_TRUE(readFileBytes(dir.file("p.bas")) == sample);
}

// Ended by a signal while the new program is written: no temporary stays, the program is the
// old one, and the run ends by that signal, as it would have without the clean-up.
TEST(ProgramSafety, ASignalDuringALargeUpdateLeavesTheOldProgramAndNoTemporary) {
    LargeProgram large;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        int status = 0;
        // An update that finishes between the sight of its temporary and the signal (a loaded
        // machine) shows nothing: it is tried again.
        for (int attempt = 0; attempt < 5 && !WIFSIGNALED(status); ++attempt) {
            const std::optional<pid_t> child = large.updateCaughtWriting();
            ASSERT_TRUE(child) << "the update ended before its temporary was seen";
            kill(*child, signalNumber);
            status = waitStatus(*child);
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_THAT(temporariesIn(large.dir.path), IsEmpty()) << signalNumber;
        EXPECT_TRUE(readFileBytes(large.program) == large.text) << signalNumber;
    }
}

// SIGKILL leaves the temporary; the next run takes it away, and a temporary of a live run
// stays.
TEST(ProgramSafety, TheNextRunRemovesTheTemporaryOfAKilledRun) {
    LargeProgram large;
    // On a loaded machine the update may finish between the sight of its temporary and the
    // kill: then it is tried again.
    for (int attempt = 0; attempt < 5 && temporariesIn(large.dir.path).empty(); ++attempt) {
        const std::optional<pid_t> child = large.updateCaughtWriting();
        ASSERT_TRUE(child) << "the update ended before its temporary was seen";
        kill(*child, SIGKILL);
        waitStatus(*child);
    }
    ASSERT_EQ(temporariesIn(large.dir.path).size(), 1u);
    EXPECT_TRUE(readFileBytes(large.program) == large.text);

    const fs::path live = large.dir.file("prog.bas.elf2bas-17.tmp");
    writeText(live, "being written");
    const int held = open(live.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const BinaryRun run = runElf2bas(large.update(), large.dir.path);
    close(held);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(temporariesIn(large.dir.path), std::vector<fs::path>{live});
    EXPECT_THAT(readFileBytes(large.program), HasSubstr("E9D1B410"));
}

// CI runs as root; elsewhere these skip.
struct AsRoot : ::testing::Test {
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
    }
};

TEST_F(AsRoot, AnUpdateKeepsTheOwnerAndGroupOfTheProgram) {
    TempDir dir;
    fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("prog.elf"));
    const fs::path program = dir.file("p.bas");
    writeText(program, readFileBytes(source("examples/programs/toolbox_cmm2.bas")));
    ASSERT_EQ(chown(program.c_str(), OtherUser, OtherGroup), 0);
    ASSERT_EQ(chmod(program.c_str(), 0640), 0);
    const BinaryRun run = runElf2bas({"-j", "-u", "p.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    struct stat status {};
    ASSERT_EQ(stat(program.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, OtherUser);
    EXPECT_EQ(status.st_gid, OtherGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_THAT(readFileBytes(program), HasSubstr("E9D1B410"));
}

// A user who may write another's program, but not give files away, is told in one line.
TEST_F(AsRoot, AnOwnerThatCannotBeKeptIsAWarning) {
    TempDir dir;
    fs::permissions(dir.path, fs::perms::all);
    fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("prog.elf"));
    const fs::path program = dir.file("p.bas");
    writeText(program, readFileBytes(source("examples/programs/toolbox_cmm2.bas")));
    fs::permissions(program, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    const fs::path errors = dir.file("errors.txt");
    const pid_t child = startElf2bas({"-j", "--Werror", "-u", "p.bas", "prog.elf"}, dir.path, Nobody, errors);
    const int status = waitStatus(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(readFileBytes(errors),
              "elf2bas: warning: p.bas: the new file belongs to uid 65534 and gid 65534, not to uid 0 and gid 0 as "
              "the old one did; only root may give a file to another user\n");
    struct stat after {};
    ASSERT_EQ(stat(program.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, Nobody);
    EXPECT_EQ(after.st_mode & 0777, 0666u);
    EXPECT_THAT(readFileBytes(program), HasSubstr("E9D1B410"));
}

TEST_F(AsRoot, APrivateProgramIsNeverReadableByAnotherUserWhileItIsUpdated) {
    LargeProgram large;
    for (const auto& entry : fs::directory_iterator(large.dir.path)) {
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t watcher = fork();
    if (watcher == 0) {
        close(report[0]);
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(125);
        // Tries every file in the folder, again and again, and tells what it could open.
        bool temporarySeen = false;
        while (true) {
            std::error_code error;
            for (fs::directory_iterator entry(large.dir.path, error), end; !error && entry != end; entry.increment(error)) {
                if (isTemporary(entry->path()) && !temporarySeen) {
                    temporarySeen = true;
                    ssize_t written = write(report[1], "s", 1);
                    (void)written;
                }
                const int opened = open(entry->path().c_str(), O_RDONLY);
                if (opened < 0) continue;
                const std::string line = "opened " + entry->path().filename().string() + "\n";
                ssize_t written = write(report[1], line.data(), line.size());
                (void)written;
                _exit(1);
            }
        }
    }
    close(report[1]);
    for (int round = 0; round < 3; ++round) {
        writeText(large.program, large.text);
        const BinaryRun run = runElf2bas(large.update(), large.dir.path);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    kill(watcher, SIGKILL);
    waitStatus(watcher);
    std::string seen;
    char buffer[256];
    for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(count));
    close(report[0]);
    EXPECT_THAT(seen, Not(HasSubstr("opened")));
    EXPECT_THAT(seen, HasSubstr("s")) << "the watcher never saw a temporary, so it proved nothing";
    EXPECT_EQ(fs::status(large.program).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The C source beside the ELF file is the user's work, with or without -c.
TEST(ProgramSafety, TheCSourceIsNeverAnOutput) {
    TempDir dir;
    fs::copy_file(source("examples/arm/toolbox.elf"), dir.file("prog.elf"));
    fs::copy_file(source("examples/arm/toolbox.c"), dir.file("prog.c"));
    fs::create_symlink("prog.c", dir.file("link.bas"));
    writeText(dir.file("p.bas"), "10 PRINT 1\n");
    const std::string sourceBytes = readFileBytes(dir.file("prog.c"));
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"-j", "-u", "prog.c", "prog.elf"}, "prog.c: it is the C source; name the BASIC program that holds the blocks\n"},
        {{"-j", "--check", "link.bas", "prog.elf"},
         "link.bas: it is the C source; name the BASIC program that holds the blocks\n"},
        {{"-j", "-u", "p.bas", "-o", "prog.c", "prog.elf"},
         "prog.c: refusing to write the updated program over the C source; choose another output with -o\n"},
        {{"-j", "-o", "./prog.c", "prog.elf"},
         "elf2bas: refusing to write the BASIC text to './prog.c': it is the C source beside the ELF file; choose "
         "another output with -o\n"},
        {{"-j", "--source", "other.c", "-o", "link.bas", "prog.elf"},
         "elf2bas: refusing to write the BASIC text to 'link.bas': it is the C source beside the ELF file; choose "
         "another output with -o\n"},
    };
    fs::copy_file(source("examples/arm/toolbox.c"), dir.file("other.c"));
    for (const Case& c : cases) {
        const BinaryRun run = runElf2bas(c.arguments, dir.path);
        EXPECT_EQ(run.exitCode, 1) << c.arguments[3];
        EXPECT_EQ(run.err, c.error);
        EXPECT_TRUE(readFileBytes(dir.file("prog.c")) == sourceBytes) << c.arguments[3];
    }
    EXPECT_EQ(readFileBytes(dir.file("p.bas")), "10 PRINT 1\n");
}

// A copy of the CMM2 demo that claims to be for x86 (e_machine 3).
void writeX86Copy(const fs::path& path) {
    const std::string arm = readFileBytes(source("examples/arm/demo.elf"));
    std::vector<std::uint8_t> bytes(arm.begin(), arm.end());
    bytes[elfpatch::EMachine] = 3;
    bytes[elfpatch::EMachine + 1] = 0;
    writeBytes(path, bytes);
}

TEST(ProgramSafety, AFileForAnotherMachineIsAWarningAndPutsNothingIntoAProgram) {
    TempDir dir;
    writeX86Copy(dir.file("x86.elf"));
    const std::string warning =
        "elf2bas: warning: the ELF file is for machine 3 (e_machine), neither ARM (40, CMM2) nor MIPS (8, MM+): its "
        "words are written without a CSUB or CFUNCTION keyword and without an END line, which no interpreter loads; "
        "build it with arm-none-eabi-gcc or mipsel-linux-gnu-gcc\n";
    const BinaryRun plain = runElf2bas({"-m", "Demo", "--no-clipboard", "x86.elf"}, dir.path);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, warning);
    const std::string written = readFileBytes(dir.file("x86_CSUB.bas"));
    EXPECT_THAT(written, Not(HasSubstr("CSUB Demo")));
    EXPECT_THAT(written, Not(HasSubstr("END")));
    const BinaryRun strict = runElf2bas({"-m", "Demo", "--no-clipboard", "--Werror", "x86.elf"}, dir.path);
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.err, warning);

    writeText(dir.file("p.bas"), "10 PRINT 1\n");
    const BinaryRun update = runElf2bas({"-m", "Demo", "-u", "p.bas", "x86.elf"}, dir.path);
    EXPECT_EQ(update.exitCode, 1);
    EXPECT_EQ(update.err,
              "p.bas: the conversion wrote no CSUB or CFUNCTION block to put into it; the program is left as it was\n" +
                  warning);
    EXPECT_EQ(readFileBytes(dir.file("p.bas")), "10 PRINT 1\n");
}

// Two build steps that update one program: the CMake function keeps them apart, so that even
// a run that would not wait for the other's lock (a wait of 0) never meets it.
TEST(ProgramSafety, TwoCmakeStepsUpdatingOneProgramRunOneAfterTheOther) {
    InstalledElf2bas installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    TempDir work;
    fs::copy_file(source("examples/arm/demo.elf"), work.file("demo.elf"));
    fs::copy_file(source("examples/arm/toolbox.elf"), work.file("toolbox.elf"));
    const std::string sample = readFileBytes(source("examples/programs/toolbox_cmm2.bas"));
    writeText(work.file("p.bas"), sample);
    // The steps run an elf2bas that gives up at once on a program another run holds.
    const fs::path impatient = work.file("elf2bas-without-wait");
    writeText(impatient, "#!/bin/sh\nexec '" + (installed.prefix / "bin" / "elf2bas").string() +
                             "' --lock-wait 0 \"$@\"\n");
    fs::permissions(impatient, fs::perms::owner_all);
    const BinaryRun configured = configureProject(
        source("tests/e2e/cmake_update"), work.file("build"),
        {"-DCMAKE_PREFIX_PATH=" + installed.prefix.string(), "-DWORK=" + work.path.string(),
         "-DELF2BAS_EXECUTABLE=" + impatient.string()});
    ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
    const BinaryRun built = runCmake({"--build", work.file("build").string(), "-j2"});
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    EXPECT_EQ(runElf2bas({"-m", "Demo", "--check", "p.bas", "demo.elf"}, work.path).exitCode, 0);
    EXPECT_EQ(runElf2bas({"-j", "--check", "p.bas", "toolbox.elf"}, work.path).exitCode, 0);
}

}  // namespace
