// Programs and command lines that an update meets seldom, through the real binary: headers the
// interpreter may see but the update cannot place, modes beyond the permissions, a program open
// only through a descriptor, and names that hold control characters. Each time the bytes of the
// program afterwards show that nothing of the user's was lost.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/binary_run.h"
#include "e2e/cmake_project.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// The MM+ demo's one block, as -m Demo -f writes it.
const std::vector<std::string> MergeDemo = {"-m", "Demo", "-f"};
const std::string StaleDemo = "CFUNCTION Demo\r\n    00000000\r\nEND CFUNCTION\r\n";

struct DemoFolder {
    TempDir dir;
    DemoFolder() { fs::copy_file(sourceDir() / "examples/mips/demo.elf", dir.file("demo.elf")); }

    BinaryRun run(const std::string& action, const std::string& program) const {
        std::vector<std::string> arguments = MergeDemo;
        arguments.insert(arguments.end(), {action, program, "demo.elf"});
        return runElf2bas(arguments, dir.path);
    }

    // The program as an update of a plain copy of it leaves it.
    std::string updatedCopy(const std::string& text) const {
        writeText(dir.file("copy.bas"), text);
        EXPECT_EQ(run("-u", "copy.bas").exitCode, 0);
        return readFileBytes(dir.file("copy.bas"));
    }
};

struct HiddenHeaderCase {
    const char* label;
    std::string program;
    std::string problem;
};

void PrintTo(const HiddenHeaderCase& c, std::ostream* out) { *out << c.label; }

class HiddenHeaders : public ::testing::TestWithParam<HiddenHeaderCase> {};

// The block the program means cannot be found, and adding a second of its name would leave the
// interpreter two: the update and the check refuse, naming the line and the way to write it.
TEST_P(HiddenHeaders, AreRefusedNamingTheLineAndTheProgramStaysAsItWas) {
    DemoFolder folder;
    const fs::path program = folder.dir.file("p.bas");
    writeText(program, GetParam().program);
    for (const char* action : {"-u", "--check"}) {
        const BinaryRun run = folder.run(action, "p.bas");
        EXPECT_EQ(run.exitCode, 1) << action;
        EXPECT_EQ(run.err, "p.bas:" + GetParam().problem + "\n") << action;
        EXPECT_THAT(run.out, IsEmpty()) << action;
    }
    EXPECT_EQ(readFileBytes(program), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenHeaders,
    ::testing::Values(
        HiddenHeaderCase{"after a colon",
                         "10 PRINT 1\r\nx = 1 : CFUNCTION Demo INTEGER\r\n    00000000\r\nEND CFUNCTION\r\n",
                         "2: CFUNCTION Demo follows a ':' and is not read as a block's header: begin a line of its "
                         "own with it"},
        HiddenHeaderCase{"after a line number", "10 X=1\n20 CFUNCTION Demo\n30 00000000\n40 END CFUNCTION\n",
                         "2: CFUNCTION Demo follows the line number 20 and is not read as a block's header: write "
                         "the block (its header, words and END line) without line numbers"}));

// Colons in strings and comments part no statements: such lines are the user's, kept as they are.
TEST(HeaderLookalikes, AColonInAStringOrAfterACommentIsNoStatement) {
    DemoFolder folder;
    const std::string program = "PRINT \"a: CFUNCTION Demo\"\r\nx = 1 ' then: CFUNCTION Demo\r\n"
                                "REM : CFUNCTION Demo\r\ny = 2 : REM : CFUNCTION Demo\r\n" + StaleDemo;
    writeText(folder.dir.file("p.bas"), program);
    const BinaryRun run = folder.run("-u", "p.bas");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "p.bas:5-22: updated CFUNCTION Demo\n");
    const std::string updated = readFileBytes(folder.dir.file("p.bas"));
    EXPECT_TRUE(updated.starts_with(program.substr(0, program.size() - StaleDemo.size())));
    EXPECT_EQ(updated.substr(program.size() - StaleDemo.size()), folder.updatedCopy(StaleDemo));
}

// The set-group-ID and sticky bits stay beside the permissions (CI runs as root, who may set
// them all; a user keeps set-group-ID for the groups they are in).
TEST(ProgramModes, AnUpdateKeepsSetIdAndStickyBits) {
    DemoFolder folder;
    const std::string expected = folder.updatedCopy(StaleDemo);
    for (const mode_t mode : {02664u, 01644u, 04755u}) {
        const fs::path program = folder.dir.file("p.bas");
        writeText(program, StaleDemo);
        ASSERT_EQ(chmod(program.c_str(), mode), 0);
        struct stat before {};
        ASSERT_EQ(stat(program.c_str(), &before), 0);
        const BinaryRun run = folder.run("-u", "p.bas");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        struct stat after {};
        ASSERT_EQ(stat(program.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << std::oct << mode;
        EXPECT_NE(after.st_ino, before.st_ino) << "the program was not replaced, so the modes proved nothing";
        EXPECT_EQ(readFileBytes(program), expected) << std::oct << mode;
    }
}

// /dev/stdin on a file deleted after it was opened: writing the update back by the link's text
// would make a new file "p.bas (deleted)" and leave the program behind. The run refuses, and
// writes nothing.
TEST(ProgramThroughADescriptor, ADeletedProgramIsRefusedAndNothingIsWritten) {
    DemoFolder folder;
    const fs::path program = folder.dir.file("p.bas");
    writeText(program, StaleDemo);
    const int held = open(program.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    fs::remove(program);
    const fs::path errors = folder.dir.file("errors.txt");
    const pid_t child = fork();
    if (child == 0) {
        const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(held, STDIN_FILENO);
        dup2(error, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        if (chdir(folder.dir.path.c_str()) != 0) _exit(126);
        execl(ELF2BAS_BINARY, ELF2BAS_BINARY, "-m", "Demo", "-f", "-u", "/dev/stdin", "demo.elf", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(readFileBytes(errors),
              "/dev/stdin: it leads to an open file that no longer has the name its link gives (deleted or renamed); "
              "name the program's file by its path; the program is left as it was\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.dir.path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"demo.elf", "errors.txt"}));
    std::string left(StaleDemo.size() + 1, '\0');
    EXPECT_EQ(pread(held, left.data(), left.size(), 0), static_cast<ssize_t>(StaleDemo.size()));
    left.resize(StaleDemo.size());
    EXPECT_EQ(left, StaleDemo);
    close(held);

    // A program reached through a descriptor's link that still has its name is updated there.
    writeText(program, StaleDemo);
    const BinaryRun linked = folder.run("-u", "/proc/self/cwd/p.bas");
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_EQ(readFileBytes(program), folder.updatedCopy(StaleDemo));
}

// A name with a newline, a tab or an escape keeps each message to one line: quoted, as C writes it.
TEST(ProgramNames, ControlCharactersAreQuotedInEveryMessage) {
    DemoFolder folder;
    const std::string name = "new\nline.bas";
    writeText(folder.dir.file(name), StaleDemo);
    const BinaryRun updated = folder.run("-u", name);
    EXPECT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_EQ(updated.out, "\"new\\nline.bas\":1-18: updated CFUNCTION Demo\n");
    EXPECT_EQ(readFileBytes(folder.dir.file(name)), folder.updatedCopy(StaleDemo));

    writeText(folder.dir.file(name), "CFUNCTION Demo\n0\n");
    const BinaryRun refused = folder.run("--check", name);
    EXPECT_EQ(refused.err, "\"new\\nline.bas\":1: CFUNCTION Demo has no END CFUNCTION\n");
    EXPECT_EQ(readFileBytes(folder.dir.file(name)), "CFUNCTION Demo\n0\n");

    const BinaryRun missing = folder.run("-u", "tab\there \"\x1b[31m\".bas");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "\"tab\\there \\\"\\x1B[31m\\\".bas\": cannot be read\n");

    const std::string elf = "x\t.elf";
    fs::copy_file(folder.dir.file("demo.elf"), folder.dir.file(elf));
    const BinaryRun guarded = runElf2bas({"-m", "Demo", "-f", "--no-clipboard", "-o", elf, elf}, folder.dir.path);
    EXPECT_EQ(guarded.exitCode, 1);
    EXPECT_EQ(guarded.err, "elf2bas: refusing to write the BASIC text to '\"x\\t.elf\"': it is the ELF file; choose "
                           "another output with -o\n");
    EXPECT_EQ(readFileBytes(folder.dir.file(elf)), readFileBytes(folder.dir.file("demo.elf")));
    const BinaryRun twoFiles = runElf2bas({"-j", "demo.elf", "b\nc.elf"}, folder.dir.path);
    EXPECT_EQ(twoFiles.exitCode, 2);
    EXPECT_EQ(twoFiles.err,
              "elf2bas: only one ELF file can be given, extra operand '\"b\\nc.elf\"' (try 'elf2bas --help')\n");
    // Plain names are written as they always were.
    EXPECT_EQ(folder.run("--check", "p.bas").err, "p.bas: cannot be read\n");
}

}  // namespace
