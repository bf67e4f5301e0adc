// The command line of elf2bas through the real binary, as a Makefile or an editor task runs it.

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "job/conversion_job.h"
#include "console/help_text.h"
#include "console/result_screen.h"
#include "e2e/binary_run.h"
#include "e2e/terminal_run.h"
#include "support/elf_builder.h"
#include "support/pty_session.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Includes the closing line break, so a test that appends it to a message compares the complete
// line.
constexpr const char* UsageHint = " (try 'elf2bas --help')\n";
constexpr const char* WarningStart = "elf2bas: warning: ";
// The start of a call-format comment in a block header; its presence shows whether comments were
// written.
constexpr const char* CallFormatMark = "' Call Format for ";

std::string text(std::u16string_view wide) { return narrow(std::u16string(wide)); }

// The header line holds the time of the run; everything else must match byte for byte.
std::string withoutDate(std::string basic) {
    // Matches the weekday, month, day, time and year up to the line break. The pattern is strict,
    // so a header in another form is left in and makes the comparison fail. It is static because
    // compiling a regex for each call is slow.
    static const std::regex date(" Written [A-Z][a-z]{2} [A-Z][a-z]{2} \\d{2} \\d{2}:\\d{2}:\\d{2} \\d{4}\n");
    // Only the first match is replaced. A second one further down would still be compared byte for
    // byte.
    return std::regex_replace(basic, date, " Written <date>\n", std::regex_constants::format_first_only);
}

fs::path example(const std::string& name) { return fs::path(ELF2BAS_SOURCE_DIR) / "examples" / name; }

// Returns the names in the order of the directory, which is unspecified, so callers compare them
// without regard to order.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The function table and the size line as a run without questions shows them.
std::string resultText(const std::string& functionInfo, std::uint32_t textSize) {
    // The function table is built with CRLF line ends for the file, while the run prints plain LF.
    std::string table = std::regex_replace(functionInfo, std::regex("\r\n"), "\n");
    return table + "\n" + text(console::sizeLine(textSize)) + "\n";
}

// The answers of the dialogue, typed into it in a pseudo-terminal.
struct Answers {
    char layout = 'J';
    // Used only when layout is 'M'; the dialogue does not ask for it after 'J'.
    std::string mergeName;
    std::optional<char> kind;  // asked only of files that are not CMM2
    char comments = 'N';
};

// Runs the dialogue on a file of the folder and returns what it wrote beside it.
std::string dialogueText(const fs::path& folder, const std::string& elfName, const Answers& answers) {
    PtyOptions options;
    options.arguments = {ELF2BAS_BINARY, elfName};
    options.environment = withoutDisplay();
    options.workingDirectory = folder;
    PtySession session(options);
    // Each answer is typed only after its question has appeared. This checks the order of the
    // questions and keeps an early key from being taken for the answer to another one.
    EXPECT_TRUE(session.waitFor(LayoutQuestion));
    session.type(std::string(1, answers.layout) + "\n");
    if (answers.layout == 'M') {
        EXPECT_TRUE(session.waitFor(MergeNamePrompt));
        session.type(answers.mergeName + "\n");
    }
    if (answers.kind) {
        EXPECT_TRUE(session.waitFor(KindQuestion));
        session.type(std::string(1, *answers.kind) + "\n");
    }
    EXPECT_TRUE(session.waitFor(CallFormatQuestion));
    session.type(std::string(1, answers.comments) + "\n");
    // If the dialogue stops elsewhere, the screen text shows which question it was at.
    EXPECT_TRUE(session.waitFor(PressAnyKeyToExit)) << session.screenText();
    session.type("x");
    const ProcessEnd end = session.waitForEnd();
    EXPECT_TRUE(end.exited && end.code == 0);
    // The output is named after the ELF file: prog.elf gives prog_CSUB.bas in the same folder.
    return readFileBytes(folder / (fs::path(elfName).stem().string() + "_CSUB.bas"));
}

// Each test gets an empty folder and runs the binary inside it, so relative names in arguments and
// messages stay short and the folder listing shows exactly what a run has written.
struct ScriptedTest : ::testing::Test {
    TempDir dir;

    fs::path copy(const fs::path& from, const std::string& name) const {
        fs::copy_file(from, dir.file(name));
        return dir.file(name);
    }

    BinaryRun run(std::vector<std::string> arguments) const { return runElf2bas(std::move(arguments), dir.path); }
};

TEST_F(ScriptedTest, HelpDocumentsTheInterfaceAndVersionNamesTheProgram) {
    for (const char* option : {"-h", "--help"}) {
        const BinaryRun help = run({option});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out, text(console::HelpText));
        EXPECT_THAT(help.err, IsEmpty());
    }
    for (const char* option : {"-V", "--version"}) {
        const BinaryRun version = run({option});
        EXPECT_EQ(version.exitCode, 0);
        // regex_match has to cover the whole output, so this allows one line with three numbers
        // and nothing before or after it.
        EXPECT_TRUE(std::regex_match(version.out, std::regex("elf2bas [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
        EXPECT_THAT(version.err, IsEmpty());
    }
    EXPECT_THAT(entriesOf(dir.path), IsEmpty());
}

TEST_F(ScriptedTest, AWrongCommandLineGivesAOneLineHintAndExitCodeTwo) {
    copy(example("arm/toolbox.elf"), "prog.elf");
    // The message is given without the program name and the hint, which the loop adds. "My Block"
    // reaches the binary as one argument with a blank in it, as a quoted name in a shell would.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-x", "prog.elf"}, "invalid option -- 'x'"},
        {{"--merge"}, "option '--merge' requires an argument"},
        {{"-c", "prog.elf"}, "a layout is needed: give -m NAME or -j"},
        {{"-m", "My Block", "prog.elf"}, "the MERGE name must be one word without blanks"},
        {{"-j"}, "no ELF file given"},
    };
    for (const auto& [arguments, problem] : cases) {
        const BinaryRun wrong = run(arguments);
        EXPECT_EQ(wrong.exitCode, 2) << problem;
        EXPECT_EQ(wrong.err, "elf2bas: " + problem + UsageHint);
        EXPECT_THAT(wrong.out, IsEmpty());
    }
    // The ELF file is a good one, so a run that ignored the mistake would have left a .bas file
    // here.
    EXPECT_THAT(entriesOf(dir.path), UnorderedElementsAreArray({"prog.elf"}));
}

// Every bundled example in every layout and kind: the file written without questions is the
// file the dialogue writes for the same answers.
struct ExampleCase {
    const char* example;  // folder and name, without the extension
    // Must state the same choices as the answers beside it: the options drive the run without
    // questions, the answers the dialogue, and the two results are compared.
    std::vector<std::string> options;
    Answers answers;
};

// Shows the example with its options in the test output, as they would be typed.
void PrintTo(const ExampleCase& c, std::ostream* out) {
    *out << c.example;
    for (const std::string& option : c.options) *out << ' ' << option;
}

class ExamplesMatchTheDialogue : public ScriptedTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ExamplesMatchTheDialogue, ByteForByte) {
    const ExampleCase& c = GetParam();
    // Both runs write prog_CSUB.bas, so they need separate folders; in one folder the second would
    // overwrite the first.
    TempDir dialogueDir;
    const fs::path elf = example(std::string(c.example) + ".elf");
    const fs::path source = example(std::string(c.example) + ".c");
    fs::copy_file(elf, dialogueDir.file("prog.elf"));
    fs::copy_file(source, dialogueDir.file("prog.c"));
    const std::string expected = dialogueText(dialogueDir.path, "prog.elf", c.answers);

    copy(elf, "prog.elf");
    copy(source, "prog.c");
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--no-clipboard", "prog.elf"});
    const BinaryRun scripted = run(arguments);
    EXPECT_EQ(scripted.exitCode, 0) << scripted.err;
    EXPECT_THAT(scripted.err, IsEmpty());
    EXPECT_THAT(scripted.out, HasSubstr("*** Function Information ***"));
    // The checks inside dialogueText do not stop this test. Without this line, two empty files
    // would count as equal.
    ASSERT_FALSE(expected.empty());
    const std::string written = readFileBytes(dir.file("prog_CSUB.bas"));
    EXPECT_EQ(withoutDate(written), withoutDate(expected));
    // The comparison above would also pass if both runs left out the comments. This ties their
    // presence to the answer given.
    EXPECT_EQ(written.find(CallFormatMark) != std::string::npos, c.answers.comments == 'Y');
}

// The rows also vary how options are spelled: "-cmDemo" is -c followed by -m with the value Demo,
// "-jfc" is -j, -f and -c, and "--merge=Demo" is the long form. The arm rows leave the kind empty
// because the dialogue does not ask for it there; the mips rows have to answer it.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExamplesMatchTheDialogue,
    ::testing::Values(ExampleCase{"arm/demo", {"-m", "Demo"}, {'M', "Demo", std::nullopt, 'N'}},
                      ExampleCase{"arm/demo", {"-cmDemo"}, {'M', "Demo", std::nullopt, 'Y'}},
                      ExampleCase{"arm/toolbox", {"-j"}, {'J', "", std::nullopt, 'N'}},
                      ExampleCase{"arm/toolbox", {"--join", "--comments"}, {'J', "", std::nullopt, 'Y'}},
                      // a CMM2 file gets CSUB blocks whatever is asked for (the comments show it)
                      ExampleCase{"arm/toolbox", {"-jfc"}, {'J', "", std::nullopt, 'Y'}},
                      ExampleCase{"mips/demo", {"--merge=Demo"}, {'M', "Demo", 'S', 'N'}},
                      ExampleCase{"mips/demo", {"-m", "Demo", "-f", "-c"}, {'M', "Demo", 'F', 'Y'}},
                      ExampleCase{"mips/toolbox", {"-j", "-s"}, {'J', "", 'S', 'N'}},
                      ExampleCase{"mips/toolbox", {"-jfc"}, {'J', "", 'F', 'Y'}}));

TEST_F(ScriptedTest, TheTableAndTheSizeGoToStandardOutput) {
    copy(example("mips/toolbox.elf"), "prog.elf");
    const BinaryRun scripted = run({"-j", "--no-clipboard", "prog.elf"});
    ASSERT_EQ(scripted.exitCode, 0);

    TempDir other;
    PinnedClock clock;
    // Converts the same file inside the test to get the table and the size to compare with. The
    // order matters: openElf comes first, the kind of routine is set next, and generate uses both.
    // A negative result means failure.
    ConversionJob job(widePath(dir.file("prog.elf")), u"", u"", BuildMode::Join);
    job.delivery.toClipboard = false;
    // Sent to another folder, so the file written by the binary is not overwritten.
    job.delivery.outputPath = widePath(other.file("x.bas"));
    ASSERT_GE(job.openElf(), 0);
    // The command line above names no kind, so this also pins CSUB blocks as the choice made
    // without -f or -s.
    job.routineKind = RoutineKind::CSub;
    ASSERT_GE(job.generate(), 0);
    EXPECT_EQ(scripted.out, resultText(narrow(job.functionInfo), job.textSize));
    EXPECT_THAT(scripted.err, IsEmpty());
}

TEST_F(ScriptedTest, OutputGoesWhereDashOSays) {
    copy(example("mips/toolbox.elf"), "prog.elf");
    const BinaryRun usual = run({"-j", "--no-clipboard", "prog.elf"});
    ASSERT_EQ(usual.exitCode, 0);
    const std::string expected = withoutDate(readFileBytes(dir.file("prog_CSUB.bas")));
    // Removed so that the listing at the end can show that no run with -o writes the usual file as
    // well.
    fs::remove(dir.file("prog_CSUB.bas"));

    fs::create_directory(dir.file("out"));
    // The value joined to the short option and the long form with an equals sign must lead to the
    // same result. The folder is created beforehand.
    for (const std::string& option : {std::string("-oout/a.bas"), std::string("--output=out/b.bas")}) {
        const BinaryRun named = run({"-j", "--no-clipboard", option, "prog.elf"});
        EXPECT_EQ(named.exitCode, 0) << named.err;
        EXPECT_EQ(named.out, usual.out);
    }
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("out/a.bas"))), expected);
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("out/b.bas"))), expected);

    // Only the text reaches standard output; the table moves to standard error.
    const BinaryRun piped = run({"-j", "--no-clipboard", "-o", "-", "prog.elf"});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(withoutDate(piped.out), expected);
    // The table is only moved, not changed: what the usual run prints to standard output appears
    // whole on standard error, so a pipe receives nothing but BASIC.
    EXPECT_EQ(piped.err, usual.out);
    EXPECT_THAT(entriesOf(dir.path), UnorderedElementsAreArray({"prog.elf", "out"}));
}

TEST_F(ScriptedTest, ANamedSourceTakesTheOutputBesideIt) {
    copy(example("arm/toolbox.elf"), "prog.elf");
    fs::create_directory(dir.file("src"));
    fs::copy_file(example("arm/toolbox.c"), dir.file("src/prog.c"));
    // There is no -c here, and yet comments are expected below: naming a source is enough to ask
    // for them. The output follows the source into src and not the ELF file.
    const BinaryRun named = run({"-j", "--no-clipboard", "--source", "src/prog.c", "prog.elf"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_THAT(readFileBytes(dir.file("src/prog_CSUB.bas")), HasSubstr(CallFormatMark));
    EXPECT_FALSE(fs::exists(dir.file("prog_CSUB.bas")));
}

TEST_F(ScriptedTest, CommentsWithoutASourceWarnAndWerrorFailsButStillWrites) {
    copy(example("arm/toolbox.elf"), "prog.elf");
    const std::string missing = std::string(WarningStart) +
                                "no C source 'prog.c' beside the ELF file, so no call-format comments are written; "
                                "name it with --source FILE\n";
    const BinaryRun warned = run({"-j", "-c", "--no-clipboard", "prog.elf"});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, missing);
    const std::string written = readFileBytes(dir.file("prog_CSUB.bas"));
    // Deleted so that the run with --Werror has to write the file itself; a leftover from the
    // first run would hide that it did not.
    fs::remove(dir.file("prog_CSUB.bas"));

    const BinaryRun failed = run({"-j", "-c", "--Werror", "--no-clipboard", "prog.elf"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, missing);
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("prog_CSUB.bas"))), withoutDate(written));
}

TEST_F(ScriptedTest, ANamedSourceThatCannotBeReadEndsTheRunBeforeAnythingIsWritten) {
    copy(example("arm/toolbox.elf"), "prog.elf");
    // A source that is only looked for beside the ELF file gives a warning when it is absent. One
    // that was named by the user is an error, and nothing may be written without it.
    const BinaryRun missing = run({"-j", "--source", "nowhere.c", "--no-clipboard", "prog.elf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "***  ERROR Could not open the C source File!  ***\n");
    EXPECT_THAT(missing.out, IsEmpty());
    EXPECT_THAT(entriesOf(dir.path), UnorderedElementsAreArray({"prog.elf"}));
}

TEST_F(ScriptedTest, TheOutputNeverReplacesAnInput) {
    const fs::path elf = copy(example("arm/toolbox.elf"), "prog.elf");
    const fs::path source = copy(example("arm/toolbox.c"), "prog.c");
    fs::create_directory(dir.file("sub"));
    // A C source that already bears the name the output would get. It is the one case where the
    // usual output, without -o, would destroy an input.
    const fs::path basicSource = copy(example("arm/toolbox.c"), "sub/prog_CSUB.bas");
    fs::create_symlink("prog.elf", dir.file("link.elf"));
    const std::string elfBytes = readFileBytes(elf);
    const std::string sourceBytes = readFileBytes(source);
    // Taken once the inputs are in place, so equality at the end means that nothing was added or
    // removed. The listing does not go into sub, whose file is compared by its bytes instead.
    const std::vector<std::string> before = entriesOf(dir.path);

    const std::string elfRefused = "': it is the ELF file; choose another output with -o\n";
    const std::string sourceRefused = "': it is the C source; choose another output with -o\n";
    const std::string absolute = elf.string();
    // The first five name one ELF file in five ways: plainly, with "./", through "sub/..", by
    // absolute path and through a symbolic link. Comparing the paths as text would miss four of
    // them. In the case with -c the source was found and not named, and it is protected too. Each
    // message repeats the path as it was given.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-o", "prog.elf"}, "prog.elf" + elfRefused},
        {{"-o", "./prog.elf"}, "./prog.elf" + elfRefused},
        {{"-o", "sub/../prog.elf"}, "sub/../prog.elf" + elfRefused},
        {{"-o", absolute}, absolute + elfRefused},
        {{"-o", "link.elf"}, "link.elf" + elfRefused},
        {{"--source", "prog.c", "-o", "prog.c"}, "prog.c" + sourceRefused},
        {{"-c", "-o", "./prog.c"}, "./prog.c" + sourceRefused},
        // the usual output beside a source that is itself named like the output
        {{"--source", "sub/prog_CSUB.bas"}, "sub/prog_CSUB.bas" + sourceRefused},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> arguments = {"-j", "--no-clipboard"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back("prog.elf");
        const BinaryRun refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 1) << message;
        EXPECT_EQ(refused.err, "elf2bas: refusing to write the BASIC text to '" + message);
        EXPECT_THAT(refused.out, IsEmpty());
    }
    EXPECT_EQ(readFileBytes(elf), elfBytes);
    EXPECT_EQ(readFileBytes(source), sourceBytes);
    EXPECT_EQ(readFileBytes(basicSource), sourceBytes);
    EXPECT_THAT(entriesOf(dir.path), UnorderedElementsAreArray(before));
}

TEST_F(ScriptedTest, EachErrorIsItsMessageLineAndExitCodeOne) {
    copy(example("arm/demo.elf"), "demo.elf");
    // Long enough that the content, and not a short read, is the reason for the refusal.
    writeText(dir.file("text.elf"), "this is no ELF file at all, though long enough for a header.....");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-j", "missing.elf"}, "***  ERROR Could Not Open ELF File!  ***\n"},
        {{"-m", "Demo", "text.elf"}, "***  ERROR NOT a correct ELF File!  ***\n"},
        {{"-j", "demo.elf"}, "***  ERROR JOIN CANNOT have static const data!  ***\n"},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> withoutClipboard = arguments;
        // Put in front of the other arguments so that the ELF file stays last.
        withoutClipboard.insert(withoutClipboard.begin(), "--no-clipboard");
        const BinaryRun failed = run(withoutClipboard);
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_EQ(failed.err, message);
        EXPECT_THAT(failed.out, IsEmpty());
    }
    EXPECT_THAT(entriesOf(dir.path), UnorderedElementsAreArray({"demo.elf", "text.elf"}));
}

// A file as a default linker script lays it out: code at 0x8000, constants alloc-only.
std::vector<std::uint8_t> armFileOffTheBoundary() {
    ElfBuilder builder;
    builder.machine = 40;
    // Two Thumb instructions per word, the lower half first: 0x4770BF00 is nop and then bx lr. The
    // two words take 8 bytes, so .rodata follows directly at 0x8008.
    builder.addText(0x8000, {0x4770BF00, 0xBF00BF00});
    builder.addSection({".rodata", 1, 0x2, 0x8008, wordsToBytes({0x11223344}), 0});
    // The low bit of 0x8001 marks a Thumb function; its code begins at 0x8000.
    builder.addSymbol({"main", 0x8001, 8, 0x12, 1});
    return builder.build();
}

TEST_F(ScriptedTest, WarningsNameWhatToChangeAndLeaveTheTextAsTheDialogueWritesIt) {
    writeBytes(dir.file("prog.elf"), armFileOffTheBoundary());
    const BinaryRun warned = run({"-m", "Demo", "--no-clipboard", "prog.elf"});
    EXPECT_EQ(warned.exitCode, 0);
    // Two warnings in a fixed order, each with the remedy in its text. They are compared whole
    // because users copy the options out of them.
    EXPECT_EQ(warned.err, std::string(WarningStart) +
                              "section '.rodata' (4 bytes, type 1, flags 0x00000002) is not taken as constant data, "
                              "so it is not written: it needs type PROGBITS and flags AX, for example objcopy "
                              "--set-section-flags .rodata=alloc,load,readonly,code\n" +
                              WarningStart +
                              "section '.text' starts at 0x00008000, not at a 1 MiB boundary: main's offset word, "
                              "the JOIN file offsets and the MM+ call rewrite come out wrong; link .text at a "
                              "multiple of 0x100000 (-Wl,-Ttext=ADDRESS or the linker script)\n");
    const std::string written = readFileBytes(dir.file("prog_CSUB.bas"));

    TempDir dialogueDir;
    writeBytes(dialogueDir.file("prog.elf"), armFileOffTheBoundary());
    // The dialogue converts the same file, so equality shows that the warnings only inform and do
    // not alter the blocks.
    EXPECT_EQ(withoutDate(written), withoutDate(dialogueText(dialogueDir.path, "prog.elf", {'M', "Demo", std::nullopt, 'N'})));

    fs::remove(dir.file("prog_CSUB.bas"));
    const BinaryRun failed = run({"-m", "Demo", "--Werror", "--no-clipboard", "prog.elf"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, warned.err);
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("prog_CSUB.bas"))), withoutDate(written));
}

// MM+ code with tail calls in three functions and an absolute address in a fourth: jumps and
// addresses one line each, and with --verbose one line per function; --Werror counts either way.
std::vector<std::uint8_t> mipsFileWithTailCallsAndAnAddress() {
    ElfBuilder builder;
    builder.machine = 8;
    // Two words for each function. The first three hold a j to the start of .text and a nop for
    // its delay slot; the fourth holds lui $v0, 0x9D00 and jr $ra.
    builder.addText(0x9D000000, {0x0B400000, 0, 0x0B400000, 0, 0x0B400000, 0, 0x3C029D00, 0x03E00008});  // j 0x9D000000
    for (const char* name : {"a", "b", "c", "d"}) {
        // 8 bytes apart in the order of the letters: c is the third, at 0x9D000000 + 16 =
        // 0x9D000010, the address its warning names.
        const std::uint32_t at = 0x9D000000 + 8 * static_cast<std::uint32_t>(name[0] - 'a');
        builder.addSymbol({name, at, 8, 0x12, 1});
    }
    return builder.build();
}

TEST_F(ScriptedTest, WarningsOnInstructionsAreOneLinePerKindOrPerFunctionWithVerbose) {
    writeBytes(dir.file("prog.elf"), mipsFileWithTailCallsAndAnAddress());
    const BinaryRun brief = run({"-j", "--no-clipboard", "--Werror", "prog.elf"});
    EXPECT_EQ(brief.exitCode, 1);
    // Three jumps become one line that lists its functions, and the single lui gets a line with
    // the singular form. The number and the verb are part of what is compared.
    EXPECT_EQ(brief.err, std::string(WarningStart) +
                             "3 j instructions jump into .text, in 3 functions: 'a' at 0x9D000000, 'b' at 0x9D000008, "
                             "'c' at 0x9D000010; the call rewrite leaves them as they are, so on the device they jump "
                             "to an absolute address; build with -fno-optimize-sibling-calls, which makes tail calls "
                             "jal\n" +
                             WarningStart +
                             "1 lui instruction forms an address of .text or .rodata, in 1 function: 'd' at "
                             "0x9D000018; the interpreter runs a block where it stores it, not at its link address, so "
                             "on the device they reach other memory; reach constants with ELF2BAS_RUNTIME from "
                             "elf2bas/position.h and build with -fno-jump-tables\n");
    const std::string written = readFileBytes(dir.file("prog_CSUB.bas"));

    fs::remove(dir.file("prog_CSUB.bas"));
    const BinaryRun verbose = run({"-j", "--no-clipboard", "--verbose", "prog.elf"});
    // The warnings are the same as before, but without --Werror the run succeeds.
    EXPECT_EQ(verbose.exitCode, 0);
    std::vector<std::string> lines;
    // Takes the text up to each line break; a remainder without one would be dropped.
    for (std::size_t start = 0, end; (end = verbose.err.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(verbose.err.substr(start, end - start));
    }
    // Three functions with a jump and one with an address give four lines. Asserted because the
    // lines are indexed next.
    ASSERT_EQ(lines.size(), 4u) << verbose.err;
    EXPECT_EQ(lines[0], std::string(WarningStart) +
                            "function 'a': 1 j instruction jumps into .text (the first at 0x9D000000) and the call "
                            "rewrite leaves them as they are, so on the device they jump to an absolute address; build "
                            "with -fno-optimize-sibling-calls, which makes tail calls jal");
    EXPECT_THAT(lines[2], HasSubstr("function 'c': 1 j instruction jumps into .text (the first at 0x9D000010)"));
    EXPECT_THAT(lines[3], HasSubstr("function 'd': 1 lui instruction forms an address of .text or .rodata (the "
                                    "first at 0x9D000018)"));
    // How the warnings are grouped, and whether they count as errors, must not affect the BASIC
    // text.
    EXPECT_EQ(withoutDate(readFileBytes(dir.file("prog_CSUB.bas"))), withoutDate(written));
}

TEST_F(ScriptedTest, NothingIsAskedOrAwaitedEvenWithInputOpen) {
    copy(example("mips/toolbox.elf"), "prog.elf");
    BinaryRunOptions options;
    options.arguments = {"-j", "--no-clipboard", "prog.elf"};
    options.workingDirectory = dir.path;
    // With its input open and silent, a run that waited for an answer would hang here; with a
    // closed input it would read the end of the file and the mistake could go unseen.
    options.inputHeldOpen = true;
    const BinaryRun held = runBinary(options);
    EXPECT_EQ(held.exitCode, 0);
    EXPECT_THAT(held.out, Not(HasSubstr(KindQuestion)));
    EXPECT_TRUE(fs::exists(dir.file("prog_CSUB.bas")));
}

// In a terminal the dialogue colours, clears and waits for keys; a run with options does none
// of that, and still puts the text on the clipboard unless told not to.
TEST_F(ScriptedTest, InATerminalNothingIsColouredClearedOrAwaited) {
    copy(example("arm/toolbox.elf"), "prog.elf");
    for (const bool clipboard : {true, false}) {
        PtyOptions options;
        options.arguments = {ELF2BAS_BINARY, "-j", "prog.elf"};
        if (!clipboard) options.arguments.push_back("--no-clipboard");
        options.environment = withoutDisplay();
        options.workingDirectory = dir.path;
        PtySession session(options);
        const ProcessEnd end = session.waitForEnd();
        EXPECT_TRUE(end.exited && end.code == 0) << session.raw;
        // ESC [ begins the terminal sequences for colour and for clearing the screen, so its
        // absence from the raw output rules out both.
        EXPECT_THAT(session.raw, Not(HasSubstr("\033[")));
        EXPECT_THAT(session.raw, Not(HasSubstr("PRESS ANY KEY")));
        EXPECT_THAT(session.raw, HasSubstr(".text Size:"));
        const std::vector<std::string> copied = terminalClipboardTexts(session.raw);
        if (clipboard) {
            // Exactly one copy, equal to the file including its time. Each pass writes the file
            // again, so it is read after the run that made the copy.
            EXPECT_THAT(copied, ::testing::ElementsAre(readFileBytes(dir.file("prog_CSUB.bas"))));
        } else {
            EXPECT_THAT(copied, IsEmpty());
        }
    }
}

TEST_F(ScriptedTest, DoubleDashAloneGivesTheDialogueAPathThatBeginsWithADash) {
    copy(example("arm/toolbox.elf"), "-prog.elf");
    BinaryRunOptions options;
    options.arguments = {"--", "-prog.elf"};
    options.workingDirectory = dir.path;
    // Two answers are enough: the layout and the comments. The file is for ARM, so the kind of
    // block is not asked.
    options.input = "J\nN\n";
    const BinaryRun dialogue = runBinary(options);
    EXPECT_EQ(dialogue.exitCode, 0) << dialogue.out;
    EXPECT_THAT(dialogue.out, HasSubstr(LayoutQuestion));
    // The path after "--" was accepted as the file, so the dialogue need not ask for one.
    EXPECT_THAT(dialogue.out, Not(HasSubstr(DropPrompt)));
    EXPECT_TRUE(fs::exists(dir.file("-prog_CSUB.bas")));
}

}  // namespace

namespace {

// The opens of a path that a system-call trace of one run shows.
int opensOf(const std::string& trace, const std::string& path) {
    int count = 0;
    // The quotes around the path are part of the search because strace prints file names in
    // quotes. A longer path that merely begins or ends with this one is not counted.
    for (std::size_t at = trace.find("\"" + path + "\""); at != std::string::npos;
         at = trace.find("\"" + path + "\"", at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// The ELF file is read once per run, whatever the run does with the blocks afterwards.
TEST_F(ScriptedTest, OpensTheElfFileOnce) {
    BinaryRunOptions probe;
    probe.program = "strace";
    probe.arguments = {"-V"};
    // strace -V only prints its version, so a code other than 0 means that it cannot be started.
    if (runBinary(probe).exitCode != 0) GTEST_SKIP() << "strace is not installed";
    // Passed as an absolute path, since opensOf looks for exactly the text given to the open call.
    const fs::path elf = copy(example("arm/demo.elf"), "demo.elf");
    const fs::path program = dir.file("prog.bas");
    // The order matters: the first run creates prog.bas, the second updates it, and the third
    // finds it up to date and so returns 0.
    const std::vector<std::vector<std::string>> runs = {
        {"-m", "Demo", "--no-clipboard", "-o", program.string(), elf.string()},
        {"-m", "Demo", "--no-clipboard", "-u", program.string(), elf.string()},
        {"-m", "Demo", "--no-clipboard", "--check", program.string(), elf.string()},
    };
    for (const std::vector<std::string>& arguments : runs) {
        const fs::path trace = dir.file("trace.txt");
        BinaryRunOptions traced;
        traced.program = "strace";
        // The leak check of a sanitizer build cannot work under a tracer.
        traced.arguments = {"-f", "-e", "trace=open,openat", "-E", "ASAN_OPTIONS=detect_leaks=0",
                            "-o", trace.string(), ELF2BAS_BINARY};
        traced.arguments.insert(traced.arguments.end(), arguments.begin(), arguments.end());
        traced.workingDirectory = dir.path;
        const BinaryRun result = runBinary(traced);
        EXPECT_EQ(result.exitCode, 0) << arguments[4] << "\n" << result.err;
        // Exactly one: 0 would mean that the trace missed the open and that the test no longer
        // measures anything. The trace file is overwritten by each run, so the counts do not add
        // up.
        EXPECT_EQ(opensOf(readFileBytes(trace), elf.string()), 1) << arguments[4] << "\n" << readFileBytes(trace);
    }
}
