// Keeping a BASIC program up to date through the real binary, as a build or CI runs it:
// the sample programs under examples/programs, the files written and left alone, the exit codes
// and the lines on standard output and standard error.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/binary_run.h"
#include "support/elf_builder.h"
#include "support/small_file_system.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Set to a folder, the sample-program tests write the updated programs there instead of comparing.
constexpr const char* RewriteVariable = "ELF2BAS_WRITE_EXPECTED";

// ELF2BAS_SOURCE_DIR comes from the build, so the samples are found whatever folder the tests are
// started in.
fs::path source(const std::string& name) { return fs::path(ELF2BAS_SOURCE_DIR) / name; }

fs::path expectedPath(const std::string& file) { return source("tests/examples/expected") / file; }

// The names are sorted because directory_iterator gives no fixed order, and callers compare the
// result with a list in sorted order. Dot files are listed too, so a temporary file left behind by
// a run fails those comparisons.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A sample program, the bundled ELF file whose blocks it uses, and the options of its build.
struct SampleCase {
    const char* program;
    // Folder and name without an extension: SetUp appends ".elf" for the binary and ".c" for its
    // source, so both must exist under examples/.
    const char* elf;
    std::vector<std::string> options;
    // Name of the file in tests/examples/expected, which is also the name used when the expected
    // files are rewritten.
    const char* expectedFile;
};

// GoogleTest finds this by argument-dependent lookup and names the case by its program instead of
// dumping the bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.program; }

// The two rows differ in layout and in kind of block: a MERGE conversion with CFUNCTION blocks for
// MIPS, and a JOIN conversion for ARM. Both ask for call-format comments, so both need the C
// source beside the ELF file.
const SampleCase SampleCases[] = {
    {"demo_plus.bas", "mips/demo", {"-m", "Demo", "-f", "-c"}, "program_demo_plus.bas"},
    {"toolbox_cmm2.bas", "arm/toolbox", {"-j", "-c"}, "program_toolbox_cmm2.bas"},
};

struct SampleProgramTest : ::testing::TestWithParam<SampleCase> {
    TempDir dir;
    // Initialised from dir, so dir has to stay declared before it. The parameter is already set
    // when the fixture is constructed, which is why GetParam() works here.
    fs::path program = dir.file(GetParam().program);

    // The program keeps its own name, since the messages begin with it, while the ELF file and its
    // source become prog.elf and prog.c. Those two must share a stem, because -c looks for the
    // source under the name of the ELF file.
    void SetUp() override {
        fs::copy_file(source("examples/programs") / GetParam().program, program);
        // The ELF file and its C source side by side, as examples/ holds them.
        fs::copy_file(source("examples") / (std::string(GetParam().elf) + ".elf"), dir.file("prog.elf"));
        fs::copy_file(source("examples") / (std::string(GetParam().elf) + ".c"), dir.file("prog.c"));
    }

    BinaryRun run(const std::string& action) {
        std::vector<std::string> arguments = GetParam().options;
        // The action takes the program as its argument, so the two must stay next to each other.
        // For the second sample, run("--check") gives: -j -c --check toolbox_cmm2.bas prog.elf.
        // The names are relative because the binary runs in dir.path.
        arguments.insert(arguments.end(), {action, program.filename().string(), "prog.elf"});
        return runElf2bas(arguments, dir.path);
    }
};

TEST_P(SampleProgramTest, AnUpdateGivesTheExpectedProgramAndThenChecksUpToDate) {
    const std::string before = readFileBytes(program);
    const BinaryRun stale = run("--check");
    // The samples are kept out of date on purpose. If one were already current, the update below
    // would have nothing to replace and this check would return 0.
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_THAT(stale.err, StartsWith(GetParam().program + std::string(":")));
    EXPECT_EQ(readFileBytes(program), before);

    const BinaryRun updated = run("--update");
    ASSERT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_THAT(updated.out, HasSubstr(": updated "));
    EXPECT_THAT(updated.err, IsEmpty());
    std::vector<std::string> entries{GetParam().program, "prog.c", "prog.elf"};
    // Sorting is needed because the program's place depends on its name: demo_plus.bas comes
    // before prog.c, toolbox_cmm2.bas after prog.elf. The list holds the three inputs alone, so
    // neither a separate output file nor a temporary one may remain.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entriesOf(dir.path), entries);
    const std::string written = readFileBytes(program);
    // With the variable set, the new text becomes the expected file and the skip leaves the test
    // at once, so the comparison and the second check do not run. Such a run therefore proves
    // nothing about the text; read the differences before keeping them.
    if (const char* folder = std::getenv(RewriteVariable)) {
        writeText(fs::path(folder) / GetParam().expectedFile, written);
        GTEST_SKIP() << "written to " << folder;
    }
    // Comparing inside EXPECT_TRUE keeps a failure short: EXPECT_EQ would print both programs in
    // full.
    EXPECT_TRUE(written == readFileBytes(expectedPath(GetParam().expectedFile)));

    // The program just written must satisfy the same options. This catches an update whose result
    // the check would itself call stale, which would make a CI run fail forever.
    const BinaryRun check = run("--check");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_THAT(check.out + check.err, IsEmpty());
}

// The stem serves as the test name because GoogleTest accepts letters, digits and underscores
// there, and the dot of "demo_plus.bas" would be rejected.
INSTANTIATE_TEST_SUITE_P(Bundled, SampleProgramTest, ::testing::ValuesIn(SampleCases),
                         [](const auto& info) { return fs::path(info.param.program).stem().string(); });

// Every byte outside the replaced bodies and comments stays: with the bodies and the comments
// of the header lines taken out, the sample program is the start of the updated one, which
// goes on with the header and end line of the block that was added.
std::string lowered(std::string text) {
    // The cast to unsigned char matters for bytes above 0x7F: where char is signed they are
    // negative, and std::tolower is undefined for such values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Goes through the program line by line and keeps the header and the end line of a block but not
// what lies between. "CSUB x", "00000000", "END CSUB" becomes "CSUB x", "END CSUB". Line breaks
// are kept as they are, so a change from CRLF to LF outside a body would show.
std::string withoutBodiesAndComments(const std::string& program) {
    std::string kept;
    bool inBody = false;
    for (std::size_t from = 0; from < program.size();) {
        // One past the line break. For a last line without a break, find gives npos, min picks
        // size() - 1 and the sum is size(), so the loop still ends. The loop condition guarantees
        // that the program is not empty here, which keeps size() - 1 from wrapping.
        const std::size_t end = std::min(program.find('\n', from), program.size() - 1) + 1;
        std::string line = program.substr(from, end - from);
        from = end;
        // Indentation and case are ignored for recognising a line only; the line that is kept
        // stays as written. In an empty line the line break is the first character found.
        const std::string start = lowered(line.substr(line.find_first_not_of(" \t")));
        // The blank after the keyword is part of the match, so a longer word that begins with
        // "csub" does not open a body.
        const bool header = start.rfind("csub ", 0) == 0 || start.rfind("cfunction ", 0) == 0;
        // This has to come before the skip below: the end line closes the body first and is then
        // kept like a line outside it.
        if (start.rfind("end ", 0) == 0) inBody = false;
        if (inBody) continue;
        // Set after the skip, so the header itself is kept and dropping begins with the line after
        // it.
        inBody = header;
        const std::size_t comment = line.find("' Call Format for ");
        // Erases from the mark up to the line break and leaves the break in place. The blanks that
        // stood before the comment stay as well, which is why the header expected in the test
        // below ends in blanks.
        if (header && comment != std::string::npos) line.erase(comment, line.find_first_of("\r\n", comment) - comment);
        kept += line;
    }
    return kept;
}

TEST(SampleProgram, KeepsEveryByteOutsideTheBodiesAndComments) {
    const std::string before = withoutBodiesAndComments(readFileBytes(source("examples/programs/toolbox_cmm2.bas")));
    const std::string after = withoutBodiesAndComments(readFileBytes(expectedPath("program_toolbox_cmm2.bas")));
    // The sample has no countChar block, so the update appends one: an empty line, the header with
    // the blanks left by its removed comment, and the end line. Anything else that differs between
    // the two texts is a byte the update should not have touched.
    EXPECT_EQ(after, before + "\nCSUB  countChar     \nEND CSUB\n");
}

// MM+ code of some 400 KB in four functions, three with a tail call and one with an absolute
// address: large enough that its warnings are found while the program is updated.
std::vector<std::uint8_t> largeMipsFileWithWarnings() {
    constexpr std::uint32_t TextAddr = 0x9D000000;
    // 25,000 words are 100,000 bytes, so the four functions fill 400,000 bytes. The words left at
    // zero are MIPS nops and cause no warning.
    constexpr std::uint32_t WordsPerFunction = 25'000;
    std::vector<std::uint32_t> words(4 * WordsPerFunction, 0);
    ElfBuilder builder;
    builder.machine = 8;
    for (std::uint32_t index = 0; index < 4; ++index) {
        // The top six bits of 0x0B400000 are the opcode 2, a j. The other 26 bits, 0x3400000,
        // times four give 0x0D000000, and the top four bits of the instruction's own address make
        // that 0x9D000000. The jump thus lands at the start of .text, outside functions b and c.
        words[index * WordsPerFunction] = index < 3 ? 0x0B400000 : 0x3C029D00;  // j 0x9D000000, lui $v0, 0x9D00
        const std::string name(1, static_cast<char>('a' + index));
        // Each function begins where the one before it ends: the fourth, d, is at 0x9D000000 +
        // 300,000 = 0x9D0493E0. Its first word is therefore the lui that the warning has to
        // attribute to it.
        builder.addSymbol({name, TextAddr + 4 * index * WordsPerFunction, 4 * WordsPerFunction, 0x12, 1});
    }
    builder.addText(TextAddr, words);
    return builder.build();
}

TEST(LargeProgramRun, AnUpdateShowsItsLinesThenTheWarningsOfThePlainConversion) {
    TempDir dir;
    writeBytes(dir.file("big.elf"), largeMipsFileWithWarnings());
    // The plain conversion supplies the reference text for standard error. It writes to its own
    // file, so prog.bas does not exist until the update needs it.
    const BinaryRun plain = runElf2bas({"-j", "--no-clipboard", "-o", "plain.bas", "big.elf"}, dir.path);
    ASSERT_EQ(plain.exitCode, 0);
    // Asserted and not merely expected: the comparisons below would also hold if both runs printed
    // no warning at all, and would then prove nothing.
    ASSERT_THAT(plain.err, HasSubstr("3 j instructions jump into .text"));
    ASSERT_THAT(plain.err, HasSubstr("1 lui instruction forms an address"));

    writeText(dir.file("prog.bas"), "10 PRINT \"big\"\r\n");
    const BinaryRun added = runElf2bas({"-j", "-u", "prog.bas", "big.elf"}, dir.path);
    EXPECT_EQ(added.exitCode, 0);
    EXPECT_THAT(added.out, StartsWith("prog.bas:2-"));
    EXPECT_THAT(added.out, HasSubstr(": added CSUB d\n"));
    // Equality covers loss, repetition and order alike: the update may not print a warning twice,
    // nor mix its report into standard error.
    EXPECT_EQ(added.err, plain.err);

    // Nothing is left to update here, so the exit code 1 comes from the warnings alone. They must
    // be found even when no block changes.
    const BinaryRun unchanged = runElf2bas({"-j", "-u", "prog.bas", "--Werror", "big.elf"}, dir.path);
    EXPECT_EQ(unchanged.exitCode, 1);
    EXPECT_THAT(unchanged.out, HasSubstr(": unchanged CSUB d\n"));
    EXPECT_EQ(unchanged.err, plain.err);
}

// Of a large conversion, read beside the program: a program that is up to date is given back
// byte for byte where the update is sent elsewhere, and a stale one as a smaller run updates it.
TEST(LargeProgramRun, AnUpToDateProgramSentElsewhereIsTheProgramByteForByte) {
    TempDir dir;
    writeBytes(dir.file("big.elf"), largeMipsFileWithWarnings());
    writeText(dir.file("prog.bas"), "10 PRINT \"big\"\n");
    ASSERT_EQ(runElf2bas({"-j", "-u", "prog.bas", "big.elf"}, dir.path).exitCode, 0);
    const std::string upToDate = readFileBytes(dir.file("prog.bas"));

    const BinaryRun copied = runElf2bas({"-j", "-u", "prog.bas", "-o", "copy.bas", "big.elf"}, dir.path);
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_TRUE(readFileBytes(dir.file("copy.bas")) == upToDate);
    // With "-o -" standard output has to be the program and nothing more; a single report line in
    // it would break the equality.
    const BinaryRun shown = runElf2bas({"-j", "-u", "prog.bas", "-o", "-", "big.elf"}, dir.path);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_TRUE(shown.out == upToDate);
    // Neither run with -o may have changed prog.bas, and it still counts as up to date.
    EXPECT_EQ(runElf2bas({"-j", "--check", "prog.bas", "big.elf"}, dir.path).exitCode, 0);

    // One digit out of date in the second block, in its first word after the header word: only
    // that digit changes back.
    std::string stale = upToDate;
    const std::size_t secondHeader = stale.find("CSUB", stale.find("CSUB") + 1);
    ASSERT_NE(secondHeader, std::string::npos);
    const std::size_t headerWordLine = stale.find('\n', secondHeader) + 1;
    const std::size_t digit = stale.find_first_not_of(' ', stale.find('\n', headerWordLine) + 1);
    // Also catches a failed search, since npos is not below size(). Without it the next line would
    // index outside the string.
    ASSERT_LT(digit, stale.size());
    // A 0 becomes 1 and any other character becomes 0, so the text differs in exactly one place
    // and keeps its length.
    stale[digit] = stale[digit] == '0' ? '1' : '0';
    writeText(dir.file("prog.bas"), stale);
    // The check has to notice the single digit before the update puts it back. A comparison by
    // length or by block count would pass over it.
    EXPECT_EQ(runElf2bas({"-j", "--check", "prog.bas", "big.elf"}, dir.path).exitCode, 1);
    EXPECT_EQ(runElf2bas({"-j", "-u", "prog.bas", "big.elf"}, dir.path).exitCode, 0);
    EXPECT_TRUE(readFileBytes(dir.file("prog.bas")) == upToDate);
}

// Starts each test with the ARM toolbox and a program that already holds its blocks. There is no
// prog.c in the folder, so a test that gives -c gets the missing-source warning unless it copies
// one in.
struct ProgramRunTest : ::testing::Test {
    TempDir dir;
    fs::path elf = dir.file("prog.elf");
    fs::path program = dir.file("prog.bas");

    void SetUp() override {
        fs::copy_file(source("examples/arm/toolbox.elf"), elf);
        // Up to date after a first update.
        writeText(program, "10 PRINT \"toolbox\"\r\n");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a program
        // without blocks.
        ASSERT_EQ(runElf2bas({"-j", "-u", "prog.bas", "prog.elf"}, dir.path).exitCode, 0);
    }

    void makeStale() {
        std::string text = readFileBytes(program);
        // Changes the last digit of one word of sumIntegers and keeps the length. If the word is
        // not in the program, find gives npos and replace throws, so a test cannot go on with a
        // program that is not stale.
        text.replace(text.find("E9D1B410"), 8, "E9D1B411");
        writeText(program, text);
    }
};

TEST_F(ProgramRunTest, AnUnchangedProgramIsNotRewritten) {
    // A day back is far beyond the resolution of file times. Without it, a rewrite right after
    // SetUp could leave a time that looks unchanged.
    const fs::file_time_type old = fs::last_write_time(program) - std::chrono::hours(24);
    fs::last_write_time(program, old);
    const std::string before = readFileBytes(program);
    const BinaryRun run = runElf2bas({"-j", "--update=prog.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, StartsWith("prog.bas:2-7: unchanged CSUB sumIntegers\n"));
    EXPECT_EQ(fs::last_write_time(program), old);
    EXPECT_EQ(readFileBytes(program), before);
}

TEST_F(ProgramRunTest, AnUpdateReplacesTheProgramAndKeepsItsPermissions) {
    makeStale();
    // Mode 0640 is not what a new file gets under the usual umask of 022, so finding it afterwards
    // shows that the mode was carried over to the replaced program.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const BinaryRun run = runElf2bas({"-j", "-uprog.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, StartsWith("prog.bas:2-7: updated CSUB sumIntegers\nprog.bas:8-12: unchanged CSUB scaleFloats\n"));
    EXPECT_THAT(readFileBytes(program), HasSubstr("E9D1B410"));
    EXPECT_EQ(fs::status(program).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Replacing the program may not leave a temporary file or a backup beside it.
    EXPECT_EQ(entriesOf(dir.path), (std::vector<std::string>{"prog.bas", "prog.elf"}));
}

TEST_F(ProgramRunTest, WithOutputTheProgramIsLeftAlone) {
    makeStale();
    const std::string stale = readFileBytes(program);
    const BinaryRun toFile = runElf2bas({"-j", "-u", "prog.bas", "-o", "new.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(readFileBytes(program), stale);
    const std::string fresh = readFileBytes(dir.file("new.bas"));
    EXPECT_THAT(fresh, HasSubstr("E9D1B410"));

    // On standard output the program alone; the report goes to standard error.
    const BinaryRun toOutput = runElf2bas({"-j", "-u", "prog.bas", "-o", "-", "prog.elf"}, dir.path);
    EXPECT_EQ(toOutput.exitCode, 0);
    // The program stayed stale after the first run, so this run does the same work again and must
    // give the same text as new.bas.
    EXPECT_TRUE(toOutput.out == fresh);
    EXPECT_THAT(toOutput.err, StartsWith("prog.bas:2-7: updated CSUB sumIntegers\n"));
    EXPECT_EQ(readFileBytes(program), stale);
}

TEST_F(ProgramRunTest, ACheckNamesTheStaleAndMissingBlocksAndWritesNothing) {
    const BinaryRun upToDate = runElf2bas({"-j", "--check", "prog.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(upToDate.exitCode, 0);
    EXPECT_THAT(upToDate.out + upToDate.err, IsEmpty());

    makeStale();
    std::string text = readFileBytes(program);
    const std::size_t countChar = text.find("CSUB  countChar");
    // Cuts the program just before the countChar header. It now has two faults, one wrong word and
    // one missing block, and the check must report both instead of stopping at the first.
    writeText(program, text.substr(0, countChar));
    const std::string before = readFileBytes(program);
    const BinaryRun stale = runElf2bas({"-j", "--check=prog.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_THAT(stale.out, IsEmpty());
    EXPECT_EQ(stale.err,
              "prog.bas:4: CSUB sumIntegers: word 2 is E9D1B411 here, E9D1B410 expected\n"
              "prog.bas:29: CSUB countChar is missing\n");
    EXPECT_EQ(readFileBytes(program), before);
    EXPECT_EQ(entriesOf(dir.path), (std::vector<std::string>{"prog.bas", "prog.elf"}));
}

TEST_F(ProgramRunTest, WerrorFailsOnAWarningButTheProgramIsStillUpdated) {
    makeStale();
    // No prog.c lies beside the ELF file, so -c causes the warning. The exit code alone does not
    // tell whether the program was written: here it is 1 and the stale word is still replaced.
    const BinaryRun run = runElf2bas({"-j", "-c", "--Werror", "-u", "prog.bas", "prog.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, StartsWith("elf2bas: warning: no C source 'prog.c'"));
    EXPECT_THAT(readFileBytes(program), HasSubstr("E9D1B410"));
}

// Each error is a line naming the program, exit code 1, and the program as it was.
TEST_F(ProgramRunTest, ProblemsLeaveTheProgramAsItWas) {
    struct Case {
        std::string text;
        std::vector<std::string> arguments;
        std::string error;
    };
    // The expected text is the whole of standard error. The third case shows that block names are
    // compared without regard to case: "csub a" and "CSUB A" are the same block. Where two lines
    // are involved, the message begins with the later one and mentions the earlier.
    const Case cases[] = {
        {"CSUB sumIntegers\r\n00000000\r\n", {"-j", "-u", "prog.bas"}, "prog.bas:1: CSUB sumIntegers has no END CSUB\n"},
        {"CSUB a\nCSUB b\nEND CSUB\n", {"-j", "--check", "prog.bas"}, "prog.bas:2: CSUB b begins inside CSUB a of line 1\n"},
        {"csub a\nend csub\nCSUB A\nEND CSUB\n", {"-j", "-u", "prog.bas"},
         "prog.bas:3: a second block named A: the first begins on line 1\n"},
        {"x\nCFUNCTION countChar\nEND CFUNCTION\n", {"-j", "-u", "prog.bas"},
         "prog.bas:2: countChar is a CFUNCTION block here, but the conversion writes CSUB blocks; "
         "a CMM2 file always gets CSUB blocks\n"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so no case depends on what the one before it left.
        writeText(program, c.text);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("prog.elf");
        const BinaryRun run = runElf2bas(arguments, dir.path);
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_EQ(run.err, c.error);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_EQ(readFileBytes(program), c.text);
        EXPECT_EQ(entriesOf(dir.path), (std::vector<std::string>{"prog.bas", "prog.elf"}));
    }
}

TEST_F(ProgramRunTest, TheKindOfBlockNamesTheOptionThatWritesIt) {
    // A MIPS file can be converted to either kind of block, unlike the CMM2 file of the last case
    // above, so here the message can offer the option that would fit the program.
    fs::copy_file(source("examples/mips/toolbox.elf"), dir.file("mips.elf"));
    writeText(program, "CSUB sumRange\nEND CSUB\n");
    const BinaryRun run = runElf2bas({"-j", "-f", "-u", "prog.bas", "mips.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "prog.bas:1: sumRange is a CSUB block here, but the conversion writes CFUNCTION blocks; "
              "-s/--csub writes CSUB blocks\n");
}

TEST_F(ProgramRunTest, TheProgramMustBeAReadableFileAndNoInput) {
    const std::string elfBytes = readFileBytes(elf);
    // Needed by the case with -c, where the source is found beside the ELF file without being
    // named and must be recognised as an input all the same.
    fs::copy_file(source("examples/arm/toolbox.c"), dir.file("prog.c"));
    const std::string sourceBytes = readFileBytes(dir.file("prog.c"));
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The cases cover a missing file, a folder, and inputs named as the program or as the output.
    // "./prog.elf" and "prog.elf" are spelled differently but are the same file, and the message
    // repeats the spelling that was given.
    const Case cases[] = {
        {{"-j", "-u", "missing.bas", "prog.elf"}, "missing.bas: cannot be read\n"},
        {{"-j", "--check", ".", "prog.elf"}, ".: cannot be read\n"},
        {{"-j", "-u", "./prog.elf", "prog.elf"},
         "./prog.elf: it is the ELF file; name the BASIC program that holds the blocks\n"},
        {{"-j", "-c", "-u", "prog.c", "prog.elf"}, "prog.c: it is the C source; name the BASIC program that holds the blocks\n"},
        {{"-j", "-u", "prog.bas", "-o", "prog.elf", "prog.elf"},
         "prog.elf: refusing to write the updated program over the ELF file; choose another output with -o\n"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runElf2bas(c.arguments, dir.path);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.error);
    }
    EXPECT_EQ(readFileBytes(elf), elfBytes);
    EXPECT_EQ(readFileBytes(dir.file("prog.c")), sourceBytes);
    // Exit code 2 marks a wrong command line. a.bas does not exist, which would give 1, so the
    // conflict between -u and --check must be found before the program is read.
    EXPECT_EQ(runElf2bas({"-j", "-u", "a.bas", "--check", "a.bas", "prog.elf"}, dir.path).exitCode, 2);
}

#if defined(__linux__)
// A disk that fills up while the updated program is written leaves the program byte for byte
// as it was, and no temporary file beside it.
TEST_F(ProgramRunTest, AFullDiskLeavesTheProgramAsItWasAndNoTemporaryFile) {
    SmallFileSystem small(dir.file("small"));
    // Skipped and not failed, so the suite can also run as an ordinary user.
    if (!small.mounted) GTEST_SKIP() << "a small file system needs root";
    makeStale();
    std::string text = readFileBytes(program);
    // Comment lines are appended behind the blocks until the program has at least 40 KB, so that
    // writing the new text beside it exhausts the small file system. The blocks keep their line
    // numbers, and the stale word gives the update something to write.
    for (int line = 0; text.size() < 40 * 1024; ++line) text += "' filler line " + std::to_string(line) + "\r\n";
    const fs::path full = small.path / "prog.bas";
    writeText(full, text);

    const BinaryRun run = runElf2bas({"-j", "-u", full.string(), "prog.elf"}, dir.path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, full.string() + ": could not be written whole (is the disk full?); the program is left as it was\n");
    EXPECT_TRUE(readFileBytes(full) == text);
    // The partly written text must be removed again, or the full disk would stay full.
    EXPECT_EQ(small.entries(), std::vector<std::string>{"prog.bas"});

    // /dev/full can be opened, but each write to it fails for lack of space. This takes the path
    // where the output is not the program, which must report the failure just the same.
    const BinaryRun device = runElf2bas({"-j", "-u", full.string(), "-o", "/dev/full", "prog.elf"}, dir.path);
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_TRUE(readFileBytes(full) == text);
}
#endif

}  // namespace
