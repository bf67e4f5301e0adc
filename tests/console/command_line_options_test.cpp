/*
 * Checks how an argument list turns into a request: a scripted run with its options, a usage error
 * with its text, help, version or the dialogue. Most cases are rows of complete command lines that
 * feed three parameterized tests, for the answers set, for the error texts and for the program
 * names. The error suite is instantiated again further down, under a prefix of its own for each
 * group of options. The lists hold the arguments alone, without the name of the running program,
 * so the first element may already be an option or the ELF file.
 */
#include "console/command_line_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"

using namespace console;

namespace {

// Takes a braced list so that a test can write a command line in place; an empty pair of braces
// gives an empty vector. The parser works on UTF-16, hence the widening of each text.
std::vector<std::u16string> args(std::initializer_list<const char*> texts) {
    std::vector<std::u16string> wide;
    for (const char* text : texts) wide.push_back(widen(text));
    return wide;
}

// For tests that look at a single field. It doesn't check the request, so a line that is refused
// shows only through the field that the test compares.
CommandLine parse(std::initializer_list<const char*> texts) { return parseCommandLine(args(texts)); }

TEST(HoldsOption, OnlyArgumentsThatBeginWithADashAndAreMoreThanOneDash) {
    EXPECT_FALSE(console::holdsOption(args({})));
    EXPECT_FALSE(console::holdsOption(args({"prog.elf"})));
    // A lone dash is an operand here, which agrees with the parser taking it as a file name.
    EXPECT_FALSE(console::holdsOption(args({"prog.elf", "other", "-"})));
    EXPECT_TRUE(console::holdsOption(args({"prog.elf", "-j"})));
    // "--" is longer than one dash and so counts as an option, even though the parser can still
    // hand such a line to the dialogue.
    EXPECT_TRUE(console::holdsOption(args({"--", "-prog.elf"})));
    EXPECT_TRUE(console::holdsOption(args({"--help"})));
}

// What each spelling of each option sets; every case is a complete scripted command line.
struct ScriptedCase {
    std::vector<const char*> arguments;
    BuildMode mode;
    // Empty in the rows with the join layout, which takes no name.
    const char* mergeName;
    // Empty when the line names no kind, which is a result of its own and not the same as either
    // kind.
    std::optional<RoutineKind> kind;
    bool comments;
    // Stays empty when comments are asked for without naming a source, as with -c alone.
    const char* source;
    // Empty when no output was asked for; a given "-" is kept as it stands.
    std::optional<const char*> output;
    // On unless --no-clipboard is given: naming an output file doesn't turn it off.
    bool clipboard;
    bool werror;
    const char* elf;
};

class ScriptedSpellings : public ::testing::TestWithParam<ScriptedCase> {};

TEST_P(ScriptedSpellings, SetTheirAnswers) {
    const ScriptedCase& expected = GetParam();
    std::vector<std::u16string> arguments;
    for (const char* text : expected.arguments) arguments.push_back(widen(text));
    const CommandLine line = parseCommandLine(arguments);
    // Stops the test when the line was refused and prints the parser's complaint; comparing the
    // options after that would only add noise.
    ASSERT_EQ(line.request, CommandLineRequest::Scripted) << narrow(line.problem);
    const ScriptedOptions& options = line.options;
    EXPECT_EQ(options.mode, expected.mode);
    EXPECT_EQ(narrow(options.mergeName), expected.mergeName);
    EXPECT_EQ(options.routineKind, expected.kind);
    EXPECT_EQ(options.comments, expected.comments);
    EXPECT_EQ(narrow(options.sourcePath), expected.source);
    // Must stop the test on a mismatch: past this point both sides hold a value or neither does,
    // so testing one of them is enough before both are dereferenced.
    ASSERT_EQ(options.outputPath.has_value(), expected.output.has_value());
    if (expected.output) {
        // The left side is a string object, so the characters are compared and not the addresses
        // of two literals.
        EXPECT_EQ(narrow(*options.outputPath), *expected.output);
    }
    EXPECT_EQ(options.toClipboard, expected.clipboard);
    EXPECT_EQ(options.warningsAsErrors, expected.werror);
    EXPECT_EQ(narrow(options.elfPath), expected.elf);
}

// Short names, so that a row of nine values stays on one line.
constexpr auto M = BuildMode::Merge;
constexpr auto J = BuildMode::Join;
constexpr std::optional<RoutineKind> NoKind;
constexpr std::optional<RoutineKind> F = RoutineKind::CFunction;
constexpr std::optional<RoutineKind> S = RoutineKind::CSub;
const std::optional<const char*> NoOut;

// In a cluster, an option that takes a value uses up the rest of the argument, or the next
// argument if nothing is left. So "-cmDemo" is -c and then -m with "Demo", while "-sjo" is -s, -j
// and then -o with "out.bas". The long name in the table has exactly 32 characters, the most that
// is allowed; the error table holds the same name with one more.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptedSpellings,
    ::testing::Values(
        // layouts, and the defaults of everything else
        ScriptedCase{{"-j", "p.elf"}, J, "", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"--join", "p.elf"}, J, "", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-m", "Demo", "p.elf"}, M, "Demo", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-mDemo", "p.elf"}, M, "Demo", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"--merge", "Demo", "p.elf"}, M, "Demo", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"--merge=Demo", "p.elf"}, M, "Demo", NoKind, false, "", NoOut, true, false, "p.elf"},
        // BASIC names: a letter or '_', then letters, digits, '_' and '.', up to 32 characters
        ScriptedCase{{"-m", "_x.1", "p.elf"}, M, "_x.1", NoKind, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-m", "A234567890123456789012345678901B", "p.elf"}, M, "A234567890123456789012345678901B",
                     NoKind, false, "", NoOut, true, false, "p.elf"},
        // the routine kind
        ScriptedCase{{"-j", "-f", "p.elf"}, J, "", F, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "--cfunction", "p.elf"}, J, "", F, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "-s", "p.elf"}, J, "", S, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "--csub", "p.elf"}, J, "", S, false, "", NoOut, true, false, "p.elf"},
        // comments: found beside the file, or named (which implies them)
        ScriptedCase{{"-j", "-c", "p.elf"}, J, "", NoKind, true, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "--comments", "p.elf"}, J, "", NoKind, true, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "--source", "s.c", "p.elf"}, J, "", NoKind, true, "s.c", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-j", "--source=s.c", "p.elf"}, J, "", NoKind, true, "s.c", NoOut, true, false, "p.elf"},
        // delivery
        ScriptedCase{{"-j", "-o", "x.bas", "p.elf"}, J, "", NoKind, false, "", "x.bas", true, false, "p.elf"},
        ScriptedCase{{"-j", "-ox.bas", "p.elf"}, J, "", NoKind, false, "", "x.bas", true, false, "p.elf"},
        ScriptedCase{{"-j", "--output", "x.bas", "p.elf"}, J, "", NoKind, false, "", "x.bas", true, false, "p.elf"},
        ScriptedCase{{"-j", "--output=x.bas", "p.elf"}, J, "", NoKind, false, "", "x.bas", true, false, "p.elf"},
        ScriptedCase{{"-j", "-o", "-", "p.elf"}, J, "", NoKind, false, "", "-", true, false, "p.elf"},
        ScriptedCase{{"-j", "--no-clipboard", "p.elf"}, J, "", NoKind, false, "", NoOut, false, false, "p.elf"},
        ScriptedCase{{"-j", "--Werror", "p.elf"}, J, "", NoKind, false, "", NoOut, true, true, "p.elf"},
        // clusters, options after the file, the last of a repeated option
        ScriptedCase{{"-jfc", "p.elf"}, J, "", F, true, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-cmDemo", "p.elf"}, M, "Demo", NoKind, true, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-sjo", "out.bas", "p.elf"}, J, "", S, false, "", "out.bas", true, false, "p.elf"},
        ScriptedCase{{"p.elf", "-m", "A", "-f"}, M, "A", F, false, "", NoOut, true, false, "p.elf"},
        ScriptedCase{{"-m", "A", "-m", "B", "p.elf"}, M, "B", NoKind, false, "", NoOut, true, false, "p.elf"},
        // after -- everything is the file
        ScriptedCase{{"-j", "--", "-p.elf"}, J, "", NoKind, false, "", NoOut, true, false, "-p.elf"},
        ScriptedCase{{"-j", "--", "--help"}, J, "", NoKind, false, "", NoOut, true, false, "--help"},
        // a lone dash is a file name, not an option
        ScriptedCase{{"-j", "-"}, J, "", NoKind, false, "", NoOut, true, false, "-"}));

// A macro and not a constant, because the rows join it to the text before it as adjacent string
// literals, which works with literals alone.
#define BasicNameRule "a letter or '_', then letters, digits, '_' and '.', at most 32 characters"

struct UsageCase {
    std::vector<const char*> arguments;
    // The complete message, compared exactly: a change of wording in the parser has to be made
    // here too.
    const char* problem;
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, NameWhatIsWrong) {
    std::vector<std::u16string> arguments;
    for (const char* text : GetParam().arguments) arguments.push_back(widen(text));
    const CommandLine line = parseCommandLine(arguments);
    // Doesn't stop the test, so a line with the wrong request also shows which text it came with.
    EXPECT_EQ(line.request, CommandLineRequest::UsageError);
    EXPECT_EQ(narrow(line.problem), GetParam().problem);
}

// Many rows also fix which complaint wins. "-x p.elf" lacks a layout too, but the unknown option
// is reported. An empty MERGE name gets the message about blanks, not the one about BASIC names.
// Long options must be spelled in full and in their own case, so "--mer" and "--werror" are
// unknown. A value starts after the first equals sign: "--merge==x" gives the name "=x". With "-m
// -j", the second argument is the name and no layout option.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(
        UsageCase{{"-x", "p.elf"}, "invalid option -- 'x'"},
        UsageCase{{"-jx", "p.elf"}, "invalid option -- 'x'"},
        UsageCase{{"--frobnicate", "p.elf"}, "unrecognized option '--frobnicate'"},
        UsageCase{{"--mer", "Demo", "p.elf"}, "unrecognized option '--mer'"},
        UsageCase{{"--werror", "-j", "p.elf"}, "unrecognized option '--werror'"},
        UsageCase{{"p.elf", "-m"}, "option requires an argument -- 'm'"},
        UsageCase{{"-j", "p.elf", "-o"}, "option requires an argument -- 'o'"},
        UsageCase{{"p.elf", "--merge"}, "option '--merge' requires an argument"},
        UsageCase{{"-j", "p.elf", "--source"}, "option '--source' requires an argument"},
        UsageCase{{"--join=yes", "p.elf"}, "option '--join' doesn't allow an argument"},
        UsageCase{{"-j", "--Werror=1", "p.elf"}, "option '--Werror' doesn't allow an argument"},
        // options that answer a question or shape the output need a layout
        UsageCase{{"-c", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"-f", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"-o", "x.bas", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"--no-clipboard", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"--Werror", "--", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"--verbose", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"-j", "--verbose=yes", "p.elf"}, "option '--verbose' doesn't allow an argument"},
        UsageCase{{"-j", "-m", "A", "p.elf"}, "-m/--merge and -j/--join exclude each other"},
        UsageCase{{"-j", "-f", "-s", "p.elf"}, "-f/--cfunction and -s/--csub exclude each other"},
        UsageCase{{"-m", "", "p.elf"}, "the MERGE name must be one word without blanks"},
        UsageCase{{"-m", "My Block", "p.elf"}, "the MERGE name must be one word without blanks"},
        UsageCase{{"--merge=a\tb", "p.elf"}, "the MERGE name must be one word without blanks"},
        // the name is taken as given, even when it looks like an option, and must be a BASIC name
        UsageCase{{"-m", "-j", "p.elf"}, "the MERGE name '-j' is no BASIC name: " BasicNameRule},
        UsageCase{{"--merge==x", "p.elf"}, "the MERGE name '=x' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "'x", "--check", "p.bas", "p.elf"}, "the MERGE name ''x' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "De'mo", "-u", "p.bas", "p.elf"}, "the MERGE name 'De'mo' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "f(x)", "p.elf"}, "the MERGE name 'f(x)' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "a,b", "p.elf"}, "the MERGE name 'a,b' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "1st", "p.elf"}, "the MERGE name '1st' is no BASIC name: " BasicNameRule},
        UsageCase{{"-m", "A234567890123456789012345678901BC", "p.elf"},
                  "the MERGE name 'A234567890123456789012345678901BC' is no BASIC name: " BasicNameRule},
        UsageCase{{"-j", "--source=", "p.elf"}, "--source needs a file name"},
        UsageCase{{"-j", "--output=", "p.elf"}, "-o/--output needs a file name ('-' for standard output)"},
        UsageCase{{"-j"}, "no ELF file given"},
        UsageCase{{"-j", "--"}, "no ELF file given"},
        UsageCase{{"-j", "a.elf", "b.elf"}, "only one ELF file can be given, extra operand 'b.elf'"},
        // a program to update or check
        UsageCase{{"-u", "p.bas", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"--check", "p.bas", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"-j", "-u", "a.bas", "--check", "b.bas", "p.elf"}, "-u/--update and --check exclude each other"},
        UsageCase{{"-j", "--check=b.bas", "-ua.bas", "p.elf"}, "-u/--update and --check exclude each other"},
        UsageCase{{"-j", "--check", "b.bas", "-o", "x.bas", "p.elf"},
                  "--check writes nothing, so -o/--output has no use with it"},
        UsageCase{{"-j", "--update=", "p.elf"}, "-u/--update needs the file name of a BASIC program"},
        UsageCase{{"-j", "--check=", "p.elf"}, "--check needs the file name of a BASIC program"},
        UsageCase{{"-j", "p.elf", "--check"}, "option '--check' requires an argument"},
        UsageCase{{"-j", "p.elf", "-u"}, "option requires an argument -- 'u'"},
        // the first problem met wins, as getopt reports it
        UsageCase{{"--bogus", "--help"}, "unrecognized option '--bogus'"}));

TEST(VerboseOption, AsksForTheWarningsOnInstructionsOneLinePerFunction) {
    EXPECT_FALSE(parse({"-j", "p.elf"}).options.verboseWarnings);
    // The second line below gives the option after the file, as its position among the arguments
    // makes no difference.
    EXPECT_TRUE(parse({"-j", "--verbose", "p.elf"}).options.verboseWarnings);
    EXPECT_TRUE(parse({"p.elf", "--verbose", "-m", "A"}).options.verboseWarnings);
}

// Each spelling of the program options names its program; the last of a repeated one counts.
struct ProgramCase {
    std::vector<const char*> arguments;
    // At most one of the two names is set in a row, since an update and a check exclude each
    // other.
    std::optional<const char*> update;
    std::optional<const char*> check;
};

class ProgramSpellings : public ::testing::TestWithParam<ProgramCase> {};

// Keeps "not given" apart from an empty text: a missing value stays missing, where a plain string
// would make both look alike.
std::optional<std::string> narrowed(const std::optional<std::u16string>& text) {
    if (!text) return std::nullopt;
    return narrow(*text);
}

TEST_P(ProgramSpellings, NameTheProgram) {
    std::vector<std::u16string> arguments;
    for (const char* text : GetParam().arguments) arguments.push_back(widen(text));
    const CommandLine line = parseCommandLine(arguments);
    ASSERT_EQ(line.request, CommandLineRequest::Scripted) << narrow(line.problem);
    // Two optionals are equal when both are empty, or when both hold a value and the values match.
    // One comparison therefore covers presence and text, and needs no test before it as a
    // dereference would.
    EXPECT_EQ(narrowed(line.options.updateProgram), GetParam().update);
    EXPECT_EQ(narrowed(line.options.checkProgram), GetParam().check);
    // The same for all rows, so each must name p.elf as its file. It also shows that the program
    // name after an option wasn't taken for the ELF file.
    EXPECT_EQ(narrow(line.options.elfPath), "p.elf");
}

const std::optional<const char*> NoProgram;

// In "-jua.bas" the cluster is -j and then -u with the rest, "a.bas". The row with -u twice
// expects "b.bas": repeating one option is no conflict, unlike -u together with --check.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramSpellings,
    ::testing::Values(ProgramCase{{"-j", "p.elf"}, NoProgram, NoProgram},
                      ProgramCase{{"-j", "-u", "a.bas", "p.elf"}, "a.bas", NoProgram},
                      ProgramCase{{"-j", "-ua.bas", "p.elf"}, "a.bas", NoProgram},
                      ProgramCase{{"-jua.bas", "p.elf"}, "a.bas", NoProgram},
                      ProgramCase{{"-j", "--update", "a.bas", "p.elf"}, "a.bas", NoProgram},
                      ProgramCase{{"p.elf", "-j", "--update=a.bas"}, "a.bas", NoProgram},
                      ProgramCase{{"-j", "-u", "a.bas", "-u", "b.bas", "p.elf"}, "b.bas", NoProgram},
                      ProgramCase{{"-j", "--check", "a.bas", "p.elf"}, NoProgram, "a.bas"},
                      ProgramCase{{"-j", "--check=a.bas", "p.elf"}, NoProgram, "a.bas"},
                      ProgramCase{{"-m", "Demo", "-c", "--check", "a.bas", "p.elf"}, NoProgram, "a.bas"}));

TEST(HelpAndVersion, EndTheParseWhereTheyStand) {
    EXPECT_EQ(parse({"-h"}).request, CommandLineRequest::Help);
    // The unknown option comes after --help and is never reached. In the opposite order it is the
    // error, as the last row of the error table shows.
    EXPECT_EQ(parse({"--help", "--bogus"}).request, CommandLineRequest::Help);
    // Both layouts together are a usage error elsewhere. Help still wins, so that conflict may be
    // judged only after the arguments have been read to the end.
    EXPECT_EQ(parse({"-j", "-m", "A", "--help"}).request, CommandLineRequest::Help);
    EXPECT_EQ(parse({"-V"}).request, CommandLineRequest::Version);
    // Neither a layout nor anything else is asked for: the file before the option doesn't matter.
    EXPECT_EQ(parse({"p.elf", "--version"}).request, CommandLineRequest::Version);
    EXPECT_EQ(parse({"-jV", "p.elf"}).request, CommandLineRequest::Version);
    // Within a cluster too the first letter decides: -V ends the parse before -h is looked at.
    EXPECT_EQ(parse({"-Vh"}).request, CommandLineRequest::Version);
}

TEST(DoubleDashAlone, HandsTheOperandsToTheDialogue) {
    const CommandLine dashPath = parse({"--", "-prog.elf"});
    // No option but "--" was given, so nothing asks for a scripted run and no layout is demanded.
    EXPECT_EQ(dashPath.request, CommandLineRequest::Dialogue);
    // The "--" itself is dropped, while the name behind it keeps its dash.
    EXPECT_EQ(dashPath.dialogueArguments, args({"-prog.elf"}));

    const CommandLine nothing = parse({"--"});
    // An empty list is fine for the dialogue, whereas "-j --" is refused because a scripted run
    // needs its file.
    EXPECT_EQ(nothing.request, CommandLineRequest::Dialogue);
    EXPECT_TRUE(nothing.dialogueArguments.empty());

    // the dialogue takes the first and ignores the rest, as it does without --
    EXPECT_EQ(parse({"a.elf", "--", "-b"}).dialogueArguments, args({"a.elf", "-b"}));
}

}  // namespace

namespace {

// --run takes the call as it stands, --run-steps a count; both need a layout, and --run works on
// the conversion alone.
TEST(RunOptions, TakeTheCallAndTheCount) {
    // The call is one argument with blanks, brackets and commas in it, and has to come through
    // unsplit. The count uses the spelling with an equals sign, so both ways of giving a value are
    // used here.
    const CommandLine line = parse({"-j", "--run", "sumIntegers [1, 2], 2, 0", "--run-steps=5000", "p.elf"});
    // Without a scripted request the options below would say nothing about --run.
    ASSERT_EQ(line.request, CommandLineRequest::Scripted);
    EXPECT_EQ(narrowed(line.options.runCall), "sumIntegers [1, 2], 2, 0");
    EXPECT_EQ(line.options.runSteps, 5000u);
    // Tests whether a call is present, not its text: an absent --run must leave the optional
    // empty.
    EXPECT_FALSE(parse({"-j", "p.elf"}).options.runCall);
    // An output file is allowed beside --run. Only "-o -" is refused, because standard output
    // already carries what the call leaves.
    EXPECT_EQ(parse({"-m", "D", "--run=D 1", "-o", "x.bas", "p.elf"}).request, CommandLineRequest::Scripted);
}

// The prefix differs from "Table" because two instantiations of one suite need different names.
// The three bad counts share a message: 0 lies below the range, "1e6" is not made of digits alone,
// and 99999999999999999999 doesn't fit into 64 bits, so it has to be refused and not wrapped round
// to some smaller count. A count without --run is an error of its own, even when the number is
// good.
INSTANTIATE_TEST_SUITE_P(
    Run, UsageErrors,
    ::testing::Values(
        UsageCase{{"--run", "D 1", "p.elf"}, "a layout is needed: give -m NAME or -j"},
        UsageCase{{"-j", "p.elf", "--run"}, "option '--run' requires an argument"},
        UsageCase{{"-j", "--run-steps", "100", "p.elf"}, "--run-steps counts the instructions of --run, which is not given"},
        UsageCase{{"-j", "--run", "D", "--run-steps", "0", "p.elf"}, "--run-steps needs a whole number of instructions from 1 to 1000000000000"},
        UsageCase{{"-j", "--run", "D", "--run-steps=1e6", "p.elf"}, "--run-steps needs a whole number of instructions from 1 to 1000000000000"},
        UsageCase{{"-j", "--run", "D", "--run-steps=99999999999999999999", "p.elf"},
                  "--run-steps needs a whole number of instructions from 1 to 1000000000000"},
        UsageCase{{"-j", "--run", "D", "-u", "a.bas", "p.elf"},
                  "--run calls a block of the conversion itself, so -u/--update and --check have no use with it"},
        UsageCase{{"-j", "--run", "D", "--check", "a.bas", "p.elf"},
                  "--run calls a block of the conversion itself, so -u/--update and --check have no use with it"},
        UsageCase{{"-j", "--run", "D", "-o", "-", "p.elf"},
                  "--run prints what the call leaves on standard output, so -o - has no use with it"}));

// --gdb takes its port only after '=', and a free one without it; it debugs the call of --run.
TEST(GdbOption, TakesAPortAfterAnEqualsSignOrNone) {
    // A stored 0 means that a free port is to be found. It differs from an empty optional, which
    // never equals 0 and means that --gdb wasn't given.
    EXPECT_EQ(parse({"-j", "--run", "D 1", "--gdb", "p.elf"}).options.gdbPort, 0u);
    EXPECT_EQ(parse({"-j", "--run", "D 1", "--gdb=3333", "p.elf"}).options.gdbPort, 3333u);
    // The largest port that is accepted; 65536 is in the error rows.
    EXPECT_EQ(parse({"-j", "--run", "D 1", "--gdb=65535", "p.elf"}).options.gdbPort, 65535u);
    EXPECT_FALSE(parse({"-j", "--run", "D 1", "p.elf"}).options.gdbPort);
}

// An explicit 0 is refused although 0 is what --gdb alone stores, so the number can't be used to
// ask for a free port. In the last row "3333" isn't joined by an equals sign and becomes the ELF
// file, which makes p.elf the extra operand.
INSTANTIATE_TEST_SUITE_P(
    Gdb, UsageErrors,
    ::testing::Values(
        UsageCase{{"-j", "--gdb", "p.elf"}, "--gdb debugs the call of --run, which is not given"},
        UsageCase{{"-j", "--run", "D", "--gdb=0", "p.elf"},
                  "--gdb=PORT needs a port number from 1 to 65535 (--gdb alone takes a free one)"},
        UsageCase{{"-j", "--run", "D", "--gdb=65536", "p.elf"},
                  "--gdb=PORT needs a port number from 1 to 65535 (--gdb alone takes a free one)"},
        UsageCase{{"-j", "--run", "D", "--gdb", "3333", "p.elf"}, "only one ELF file can be given, extra operand 'p.elf'"}));

}  // namespace

namespace {

// --lock-wait takes seconds, 0 included, for the program of -u or --check.
TEST(LockWaitOption, TakesSecondsForTheProgramOfAnUpdateOrACheck) {
    // Here 0 is a given wait, and the last line of the test expects an empty optional when the
    // option is absent: code that reads the field has to tell the two apart.
    EXPECT_EQ(parse({"-j", "--lock-wait", "0", "-u", "a.bas", "p.elf"}).options.lockWaitSeconds, 0u);
    // The upper bound itself is accepted, 24 hours in seconds; one second more is refused below.
    EXPECT_EQ(parse({"-j", "--lock-wait=86400", "--check", "a.bas", "p.elf"}).options.lockWaitSeconds, 86400u);
    EXPECT_FALSE(parse({"-j", "-u", "a.bas", "p.elf"}).options.lockWaitSeconds);
}

// The first row has a valid number, so its only mistake is the missing program. The other rows
// name a program and fail on the number: 86401 is one too many, "-1" reaches the option as its
// value because of the equals sign, and an empty value isn't read as 0.
INSTANTIATE_TEST_SUITE_P(
    LockWait, UsageErrors,
    ::testing::Values(
        UsageCase{{"-j", "--lock-wait", "5", "p.elf"},
                  "--lock-wait is the wait for the program of -u/--update or --check, which is not given"},
        UsageCase{{"-j", "--lock-wait=86401", "-u", "a.bas", "p.elf"},
                  "--lock-wait needs a whole number of seconds from 0 to 86400"},
        UsageCase{{"-j", "--lock-wait=-1", "-u", "a.bas", "p.elf"},
                  "--lock-wait needs a whole number of seconds from 0 to 86400"},
        UsageCase{{"-j", "--lock-wait=", "-u", "a.bas", "p.elf"},
                  "--lock-wait needs a whole number of seconds from 0 to 86400"}));

}  // namespace
