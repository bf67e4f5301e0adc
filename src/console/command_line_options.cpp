/*
 * Turns the argument list into a CommandLine: a dialogue, a scripted run, help, version or a usage
 * error. parseArguments walks the arguments once, looks options up in one table and lets apply
 * store their values. Rules that tie options together wait for checkScriptedRun, so they hold in
 * whatever order the options come. The flags in Parser remember what the stored options cannot
 * show, such as two layouts given or a number that could not be read. A layout option leads to a
 * scripted run; with operands alone the dialogue gets them.
 */
#include "console/command_line_options.h"

#include <algorithm>

#include "console/argument_text.h"
#include "program/program_run.h"

namespace console {

namespace {

enum class OptionId {
    Merge, Join, CFunction, CSub, Comments, Source, Output, NoClipboard, Werror, Verbose, Update, Check, LockWait, Run,
    RunSteps, Gdb, Help, Version
};

// One row of the option table. argumentOptional matters only where takesArgument is false: a value
// is then accepted after "=", but the next argument is not consumed.
struct OptionSpec {
    OptionId id;
    char16_t shortName;  // 0: long form only
    std::u16string_view longName;
    bool takesArgument;
    bool argumentOptional = false;  // long form only: `--name` or `--name=value`
};

// Long names must be given in full: a script that abbreviates would break the day a second
// option with the same beginning arrives.
constexpr OptionSpec Options[] = {
    {OptionId::Merge, u'm', u"merge", true},
    {OptionId::Join, u'j', u"join", false},
    {OptionId::CFunction, u'f', u"cfunction", false},
    {OptionId::CSub, u's', u"csub", false},
    {OptionId::Comments, u'c', u"comments", false},
    {OptionId::Source, 0, u"source", true},
    {OptionId::Output, u'o', u"output", true},
    {OptionId::NoClipboard, 0, u"no-clipboard", false},
    {OptionId::Werror, 0, u"Werror", false},
    {OptionId::Verbose, 0, u"verbose", false},
    {OptionId::Update, u'u', u"update", true},
    {OptionId::Check, 0, u"check", true},
    {OptionId::LockWait, 0, u"lock-wait", true},
    {OptionId::Run, 0, u"run", true},
    {OptionId::RunSteps, 0, u"run-steps", true},
    {OptionId::Gdb, 0, u"gdb", false, true},
    {OptionId::Help, u'h', u"help", false},
    {OptionId::Version, u'V', u"version", false},
};

// The same two characters have two roles: alone they end the options, with text behind them they
// start a long name. parseArguments therefore tests for the whole argument first.
constexpr std::u16string_view EndOfOptions = u"--";
constexpr std::u16string_view LongPrefix = u"--";
constexpr char16_t ArgumentSeparator = u'=';

constexpr std::u16string_view UnknownLongOption = u"unrecognized option '";
constexpr std::u16string_view UnknownShortOption = u"invalid option -- '";
constexpr std::u16string_view LongOptionStart = u"option '--";
constexpr std::u16string_view LongNeedsArgumentEnd = u"' requires an argument";
constexpr std::u16string_view LongTakesNoArgumentEnd = u"' doesn't allow an argument";
constexpr std::u16string_view ShortNeedsArgument = u"option requires an argument -- '";
constexpr std::u16string_view Quote = u"'";
constexpr std::u16string_view LayoutNeeded = u"a layout is needed: give -m NAME or -j";
constexpr std::u16string_view LayoutsConflict = u"-m/--merge and -j/--join exclude each other";
constexpr std::u16string_view KindsConflict = u"-f/--cfunction and -s/--csub exclude each other";
constexpr std::u16string_view NoElfFile = u"no ELF file given";
constexpr std::u16string_view ExtraOperand = u"only one ELF file can be given, extra operand '";
constexpr std::u16string_view MergeNameNotOneWord = u"the MERGE name must be one word without blanks";
constexpr std::u16string_view MergeNameNotBasicStart = u"the MERGE name '";
constexpr std::u16string_view MergeNameNotBasicEnd =
    u"' is no BASIC name: a letter or '_', then letters, digits, '_' and '.', at most 32 characters";
// Counted in 16-bit units; as isBasicName admits ASCII characters only, that is the number of
// characters.
constexpr std::size_t LongestBasicName = 32;
constexpr std::u16string_view EmptySourcePath = u"--source needs a file name";
constexpr std::u16string_view UpdateAndCheck = u"-u/--update and --check exclude each other";
constexpr std::u16string_view CheckWithOutput = u"--check writes nothing, so -o/--output has no use with it";
constexpr std::u16string_view EmptyUpdatePath = u"-u/--update needs the file name of a BASIC program";
constexpr std::u16string_view EmptyCheckPath = u"--check needs the file name of a BASIC program";
constexpr std::u16string_view EmptyOutputPath = u"-o/--output needs a file name ('-' for standard output)";
constexpr std::u16string_view BadLockWait = u"--lock-wait needs a whole number of seconds from 0 to 86400";
constexpr std::u16string_view LockWaitWithoutProgram =
    u"--lock-wait is the wait for the program of -u/--update or --check, which is not given";
constexpr std::u16string_view StepsWithoutRun = u"--run-steps counts the instructions of --run, which is not given";
constexpr std::u16string_view BadRunSteps = u"--run-steps needs a whole number of instructions from 1 to 1000000000000";
constexpr std::u16string_view RunWithProgram =
    u"--run calls a block of the conversion itself, so -u/--update and --check have no use with it";
constexpr std::u16string_view RunWithStandardOutput =
    u"--run prints what the call leaves on standard output, so -o - has no use with it";
constexpr std::u16string_view GdbWithoutRun = u"--gdb debugs the call of --run, which is not given";
constexpr std::u16string_view BadGdbPort = u"--gdb=PORT needs a port number from 1 to 65535 (--gdb alone takes a free one)";
constexpr std::uint64_t LargestPort = 65535;
// Far more than any run needs, and small enough to count in 64 bits.
constexpr std::uint64_t MaxRunSteps = 1000000000000ULL;

// Rows without a short form hold 0; the test for it keeps a null character in a cluster from
// matching the first of them.
const OptionSpec* findShort(char16_t name) {
    for (const OptionSpec& option : Options) {
        if (option.shortName != 0 && option.shortName == name) return &option;
    }
    return nullptr;
}

const OptionSpec* findLong(std::u16string_view name) {
    for (const OptionSpec& option : Options) {
        if (option.longName == name) return &option;
    }
    return nullptr;
}

// The blanks of the C locale: the dialogue reads the name as one word, so no name it can be
// given holds one of these, and neither may a name given here.
bool isCBlank(char16_t character) {
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

bool isOneWord(std::u16string_view name) { return !name.empty() && std::none_of(name.begin(), name.end(), isCBlank); }

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isNameCharacter(char16_t c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'; }

// The interpreter's rule for names; the block's name must be one, or the program that holds
// the block cannot call it, and an update could take another block for it.
bool isBasicName(std::u16string_view name) {
    // The test for an empty name must come first, as front() needs a character. "_a.1" passes;
    // "1a" and ".a" fail on their first character, though a digit or a dot may stand further on.
    return !name.empty() && name.size() <= LongestBasicName && (isAsciiLetter(name.front()) || name.front() == u'_') &&
           std::all_of(name.begin(), name.end(), isNameCharacter);
}

// A number in decimal digits alone, from 0 to the largest the option takes.
std::optional<std::uint64_t> readNumber(std::u16string_view text, std::uint64_t largest) {
    // Without this, an empty text would read as 0.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char16_t digit : text) {
        if (digit < u'0' || digit > u'9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(digit - u'0');
        // Tested after each digit, so value is at most largest before the next step and cannot
        // overflow: with MaxRunSteps it stays within 10000000000009. With LargestPort, "700000"
        // goes 7, 70, 700, 7000, 70000 and stops there, before its last digit.
        if (value > largest) return std::nullopt;
    }
    return value;
}

// A count: a number from 1 up.
std::optional<std::uint64_t> readCount(std::u16string_view text, std::uint64_t largest) {
    const std::optional<std::uint64_t> value = readNumber(text, largest);
    // An optional equals 0 only when it holds 0; an empty one compares unequal and is returned as
    // it is.
    if (value == 0) return std::nullopt;
    return value;
}

std::u16string concat(std::u16string_view a, std::u16string_view b, std::u16string_view c = {}) {
    std::u16string text(a);
    text += b;
    text += c;
    return text;
}

// Collects the options in order, as getopt does: the first problem met ends the parse, and -h
// or -V end it too, so that `elf2bas --help --bogus` shows the help.
struct Parser {
    explicit Parser(const std::vector<std::u16string>& arguments) : arguments(arguments) {}

    const std::vector<std::u16string>& arguments;
    CommandLine result;
    // Arguments that are no options, in their order; a scripted run needs exactly one, a dialogue
    // gets them all.
    std::vector<std::u16string> operands;
    // Kept beside options.mode, which holds only the layout given last and so cannot show that
    // both were asked for. cfunction and csub do the same for routineKind.
    bool merge = false;
    bool join = false;
    bool cfunction = false;
    bool csub = false;
    // Tells `--source=` with nothing behind it, which is an error, from no --source at all;
    // sourcePath is empty in both cases.
    bool sourceGiven = false;
    // The three bad flags mark a value that could not be read. Its field in the options is then
    // empty, just as if the option had not been given, and only the flag separates the two.
    bool badRunSteps = false;
    bool badLockWait = false;
    bool badGdbPort = false;
    // Set by every option but -h and -V; without a layout it makes the run a usage error instead
    // of a dialogue.
    bool scriptedOptionSeen = false;
    bool finished = false;

    // Records the problem and sets finished, but does not leave the caller: the checks return
    // along with the call, so that a later one cannot overwrite the message.
    void fail(std::u16string problem) {
        result.request = CommandLineRequest::UsageError;
        result.problem = std::move(problem);
        finished = true;
    }

    // Stores one option; argument is empty for an option given without a value. A repeated option
    // overwrites the earlier value: `-o a -o b` leaves "b" in outputPath.
    void apply(OptionId id, const std::u16string& argument) {
        ScriptedOptions& options = result.options;
        if (id != OptionId::Help && id != OptionId::Version) scriptedOptionSeen = true;
        switch (id) {
            case OptionId::Merge:
                merge = true;
                options.mode = BuildMode::Merge;
                options.mergeName = argument;
                break;
            case OptionId::Join:
                join = true;
                options.mode = BuildMode::Join;
                break;
            case OptionId::CFunction:
                cfunction = true;
                options.routineKind = RoutineKind::CFunction;
                break;
            case OptionId::CSub:
                csub = true;
                options.routineKind = RoutineKind::CSub;
                break;
            case OptionId::Comments:
                options.comments = true;
                break;
            case OptionId::Source:
                sourceGiven = true;
                options.comments = true;
                options.sourcePath = argument;
                break;
            case OptionId::Output:
                options.outputPath = argument;
                break;
            case OptionId::NoClipboard:
                options.toClipboard = false;
                break;
            case OptionId::Werror:
                options.warningsAsErrors = true;
                break;
            case OptionId::Verbose:
                options.verboseWarnings = true;
                break;
            case OptionId::Update:
                options.updateProgram = argument;
                break;
            case OptionId::Check:
                options.checkProgram = argument;
                break;
            case OptionId::LockWait:
                options.lockWaitSeconds = readNumber(argument, program::LongestLockWaitSeconds);
                // Set anew each time, so the last value decides: `--lock-wait x --lock-wait 5`
                // passes.
                badLockWait = !options.lockWaitSeconds;
                break;
            case OptionId::Run:
                options.runCall = argument;
                break;
            case OptionId::RunSteps:
                options.runSteps = readCount(argument, MaxRunSteps);
                // A bad count is reported only by checkScriptedRun, so a --help further on still
                // shows the help.
                badRunSteps = !options.runSteps;
                break;
            case OptionId::Gdb:
                // An empty argument, from `--gdb` or `--gdb=`, gives 0, which stands for a free
                // port. A written 0 is refused by readCount, so the two cannot be confused.
                options.gdbPort = argument.empty() ? std::optional<std::uint64_t>(0) : readCount(argument, LargestPort);
                badGdbPort = !options.gdbPort;
                break;
            case OptionId::Help:
                result.request = CommandLineRequest::Help;
                finished = true;
                break;
            case OptionId::Version:
                result.request = CommandLineRequest::Version;
                finished = true;
                break;
        }
    }

    // `--name`, `--name=value` or `--name value`.
    void parseLong(std::size_t& index) {
        const std::u16string_view text = std::u16string_view(arguments[index]).substr(LongPrefix.size());
        const std::size_t separator = text.find(ArgumentSeparator);
        const std::u16string_view name = text.substr(0, separator);
        const OptionSpec* option = findLong(name);
        if (option == nullptr) return fail(concat(UnknownLongOption, arguments[index], Quote));
        if (separator != std::u16string_view::npos) {
            if (!option->takesArgument && !option->argumentOptional) {
                return fail(concat(LongOptionStart, name, LongTakesNoArgumentEnd));
            }
            // Only the first "=" separates: `--output=a=b` hands over "a=b". `--output=` hands
            // over an empty text, which checkScriptedRun refuses.
            return apply(option->id, std::u16string(text.substr(separator + 1)));
        }
        // An optional value is not looked for in the next argument: in `--gdb prog.elf` the file
        // stays an operand.
        if (!option->takesArgument) return apply(option->id, {});
        if (index + 1 >= arguments.size()) return fail(concat(LongOptionStart, name, LongNeedsArgumentEnd));
        // Moves the caller's index, so that parseArguments skips the value taken here. The value
        // may itself start with a dash: `--output --join` takes "--join" as the file name.
        apply(option->id, arguments[++index]);
    }

    // A cluster such as `-jfc`; an option with an argument takes the rest of the cluster
    // (`-mDemo`) or, when nothing follows it, the next argument (`-m Demo`).
    void parseShortCluster(std::size_t& index) {
        const std::u16string& cluster = arguments[index];
        // Starts behind the dash. Testing finished ends the cluster at -h or -V, so `-hx` shows
        // the help without complaining about x.
        for (std::size_t at = 1; at < cluster.size() && !finished; ++at) {
            const OptionSpec* option = findShort(cluster[at]);
            if (option == nullptr) return fail(concat(UnknownShortOption, cluster.substr(at, 1), Quote));
            if (!option->takesArgument) {
                apply(option->id, {});
                continue;
            }
            // In `-jmDemo`, j is applied first and m takes "Demo". An "=" is not special here:
            // `-m=Demo` gives "=Demo".
            if (at + 1 < cluster.size()) return apply(option->id, cluster.substr(at + 1));
            if (index + 1 >= arguments.size()) return fail(concat(ShortNeedsArgument, cluster.substr(at, 1), Quote));
            return apply(option->id, arguments[++index]);
        }
    }

    void parseArguments() {
        for (std::size_t index = 0; index < arguments.size() && !finished; ++index) {
            const std::u16string& argument = arguments[index];
            if (argument == EndOfOptions) {
                // Whatever follows "--" is an operand, so a file name with a leading dash can be
                // given: `-j -- -x.elf`.
                operands.insert(operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                arguments.end());
                return;
            }
            // Must come before the test for a single dash, which a long option would pass too and
            // then be read as a cluster.
            if (argument.starts_with(LongPrefix)) {
                parseLong(index);
            } else if (argument.size() > 1 && argument[0] == u'-') {
                parseShortCluster(index);
            } else {
                // A lone "-" and an empty argument end up here too.
                operands.push_back(argument);
            }
        }
    }

    // Runs once all options are stored; the first rule broken is the one reported. For the numeric
    // options, the test for an unreadable value comes before the test that the option has a use,
    // since a bad value leaves the field empty and the second test would miss it.
    void checkScriptedRun() {
        ScriptedOptions& options = result.options;
        if (merge && join) return fail(std::u16string(LayoutsConflict));
        if (cfunction && csub) return fail(std::u16string(KindsConflict));
        // A name that is empty or holds blanks gets its own message; the wider rule for BASIC
        // names below would refuse it as well, but say less precisely why.
        if (merge && !isOneWord(options.mergeName)) return fail(std::u16string(MergeNameNotOneWord));
        if (merge && !isBasicName(options.mergeName)) {
            return fail(quotedArgumentLine(MergeNameNotBasicStart, options.mergeName, MergeNameNotBasicEnd));
        }
        if (sourceGiven && options.sourcePath.empty()) return fail(std::u16string(EmptySourcePath));
        if (options.outputPath && options.outputPath->empty()) return fail(std::u16string(EmptyOutputPath));
        if (options.updateProgram && options.checkProgram) return fail(std::u16string(UpdateAndCheck));
        if (options.updateProgram && options.updateProgram->empty()) return fail(std::u16string(EmptyUpdatePath));
        if (options.checkProgram && options.checkProgram->empty()) return fail(std::u16string(EmptyCheckPath));
        if (options.checkProgram && options.outputPath) return fail(std::u16string(CheckWithOutput));
        if (badLockWait) return fail(std::u16string(BadLockWait));
        if (options.lockWaitSeconds && !options.updateProgram && !options.checkProgram) {
            return fail(std::u16string(LockWaitWithoutProgram));
        }
        if (badRunSteps) return fail(std::u16string(BadRunSteps));
        if (options.runSteps && !options.runCall) return fail(std::u16string(StepsWithoutRun));
        if (badGdbPort) return fail(std::u16string(BadGdbPort));
        if (options.gdbPort && !options.runCall) return fail(std::u16string(GdbWithoutRun));
        if (options.runCall && (options.updateProgram || options.checkProgram)) {
            return fail(std::u16string(RunWithProgram));
        }
        if (options.runCall && options.outputPath == StandardOutputName) {
            return fail(std::u16string(RunWithStandardOutput));
        }
        if (operands.empty()) return fail(std::u16string(NoElfFile));
        if (operands.size() > 1) return fail(quotedArgumentLine(ExtraOperand, operands[1], Quote));
        options.elfPath = operands.front();
        result.request = CommandLineRequest::Scripted;
    }

    // Help, version and parse problems leave before the layout is looked at, so `--help` needs no
    // -m or -j.
    CommandLine run() {
        parseArguments();
        if (finished) return result;
        if (merge || join) {
            checkScriptedRun();
        } else if (scriptedOptionSeen) {
            fail(std::u16string(LayoutNeeded));
        } else {
            result.request = CommandLineRequest::Dialogue;
            result.dialogueArguments = operands;
        }
        return result;
    }
};

}  // namespace

// Goes by the shape alone: an unknown option and "--" count, a lone "-" does not. Operands behind
// "--" need no special case, as the "--" ahead of them already gives true.
bool holdsOption(const std::vector<std::u16string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::u16string& argument) { return argument.size() > 1 && argument[0] == u'-'; });
}

CommandLine parseCommandLine(const std::vector<std::u16string>& arguments) {
    return Parser(arguments).run();
}

}  // namespace console
