#include "console/scripted_run.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "basic/output_file.h"
#include "basic/output_name.h"
#include "basic/same_file.h"
#include "console/argument_text.h"
#include "job/conversion_job.h"
#include "console/dialogue.h"
#include "job/error_codes.h"
#include "job/exit_codes.h"
#include "console/help_text.h"
#include "console/output_guard.h"
#include "console/result_screen.h"
#include "console/source_path.h"
#include "elf/layout_warnings.h"
#include "input/regular_file.h"
#include "emulator/block_run.h"
#include "emulator/emulated_call.h"
#include "gdb/block_debug.h"
#include "platform/console_text.h"
#include "platform/native_path.h"
#include "platform/utf8.h"
#include "platform/work_beside.h"
#include "program/program_run.h"

namespace console {

namespace {

constexpr std::u16string_view ProgramPrefix = u"elf2bas: ";
constexpr std::u16string_view WarningPrefix = u"elf2bas: warning: ";
constexpr std::u16string_view UsageHint = u" (try 'elf2bas --help')";
constexpr std::u16string_view VersionPrefix = u"elf2bas ";
constexpr std::u16string_view VersionNumber = u"" ELF2BAS_VERSION;
constexpr std::u16string_view FunctionInfoLineEnd = u"\r\n";

constexpr std::u16string_view SourceNotFoundStart = u"no C source '";
constexpr std::u16string_view SourceNotFoundEnd =
    u"' beside the ELF file, so no call-format comments are written; name it with --source FILE";
constexpr std::u16string_view SourceNotLookedFor =
    u"the ELF file's name holds no '.', so no C source is looked for and no call-format comments are written; "
    u"name it with --source FILE";

constexpr std::u16string_view RunNotBuiltIn =
    u"--run is not in this build: it was built without the CPU emulator library (Unicorn)";
constexpr std::u16string_view GdbNotBuiltIn =
    u"--gdb is not in this build: it was built without the CPU emulator library (Unicorn)";
constexpr std::u16string_view RunProblemPrefix = u"--run: ";

using platform::ConsoleStream;

void writeLine(std::u16string_view text, ConsoleStream stream) {
    platform::writeText(text, stream);
    platform::writeLineEnd(stream);
}

void writeProgramLine(std::u16string_view prefix, std::u16string_view text) {
    std::u16string line(prefix);
    line += text;
    writeLine(line, ConsoleStream::Error);
}

// The C source of the job, and the warning when -c finds none where the dialogue looks.
struct SourceChoice {
    std::u16string path;
    std::optional<std::u16string> warning;
};

SourceChoice chooseSource(const ScriptedOptions& options) {
    if (!options.comments) return {};
    if (!options.sourcePath.empty()) return {options.sourcePath, std::nullopt};
    std::u16string found = deriveSourcePath(options.elfPath);
    if (!found.empty()) return {std::move(found), std::nullopt};
    const std::u16string candidate = sourcePathCandidate(options.elfPath);
    if (candidate.empty()) return {{}, std::u16string(SourceNotLookedFor)};
    return {{}, quotedArgumentLine(SourceNotFoundStart, candidate, SourceNotFoundEnd)};
}

// Nothing reads the text after a plain conversion, so it may leave in pieces as it is built.
void setDelivery(ConversionJob& job, const ScriptedOptions& options) {
    job.delivery.toClipboard = options.toClipboard;
    job.delivery.inPieces = true;
    if (!options.outputPath) return;
    if (*options.outputPath == StandardOutputName) {
        job.delivery.toStandardOutput = true;
    } else {
        job.delivery.outputPath = *options.outputPath;
    }
}

// A CMM2 file always gets CSUB blocks, as in the dialogue; elsewhere the choice, else CSUB.
RoutineKind routineKindFor(std::int32_t platform, const ScriptedOptions& options) {
    if (platform == static_cast<std::int32_t>(TargetPlatform::CMM2)) return RoutineKind::CSub;
    return options.routineKind.value_or(RoutineKind::CSub);
}

int endWithError(std::int32_t code) {
    writeLine(errorMessageFor(code), ConsoleStream::Error);
    return ExitFailure;
}

// What the result screen shows, as plain lines for a log: the table, an empty line and the size
// line, each ended as the console ends lines.
void showResult(const ConversionJob& job, ConsoleStream stream) {
    std::u16string_view table = job.functionInfo;
    while (!table.empty()) {
        const std::size_t end = table.find(FunctionInfoLineEnd);
        writeLine(table.substr(0, end), stream);
        table = end == std::u16string_view::npos ? std::u16string_view() : table.substr(end + FunctionInfoLineEnd.size());
    }
    platform::writeLineEnd(stream);
    writeLine(sizeLine(job.textSize), stream);
}

// The C source beside the ELF file, as -c finds it, when there is one: the user's work, which
// no output replaces, with or without -c. Empty when there is none.
std::u16string sourceBesideElf(const ScriptedOptions& options) {
    const std::u16string candidate = sourcePathCandidate(options.elfPath);
    std::error_code error;
    if (candidate.empty() || !std::filesystem::is_regular_file(platform::nativePath(candidate), error)) return {};
    return candidate;
}

// -u or --check: the blocks go into a BASIC program of the user's, or are compared with it.
std::optional<program::ProgramRequest> programRequestFor(const ScriptedOptions& options) {
    if (!options.updateProgram && !options.checkProgram) return std::nullopt;
    program::ProgramRequest request;
    request.withComments = options.comments;
    request.sourceBesideElf = sourceBesideElf(options);
    if (options.lockWaitSeconds) request.lockWait = std::chrono::seconds(*options.lockWaitSeconds);
    if (options.checkProgram) {
        request.action = program::ProgramAction::Check;
        request.programPath = *options.checkProgram;
        return request;
    }
    request.programPath = *options.updateProgram;
    if (options.outputPath && *options.outputPath == StandardOutputName) {
        request.toStandardOutput = true;
    } else if (options.outputPath) {
        request.outputPath = *options.outputPath;
    }
    return request;
}

bool refused(const ConversionJob& job, const ScriptedOptions& options,
             const std::optional<program::ProgramRequest>& request) {
    if (const std::optional<std::u16string> refusal = refusedOutput(job, sourceBesideElf(options))) {
        writeProgramLine(ProgramPrefix, *refusal);
        return true;
    }
    if (!request) return false;
    const std::vector<std::u16string> lines = program::refusedProgram(job, *request);
    for (const std::u16string& line : lines) writeLine(line, ConsoleStream::Error);
    return !lines.empty();
}

// --run: the call checked before anything is converted, so that a mistyped call writes nothing.
struct RunChoice {
    std::optional<emulator::CallText> call;
    std::optional<int> earlyExit;
};

RunChoice refuseRun(std::string_view problem) {
    std::u16string line(RunProblemPrefix);
    line += platform::decodeUtf8(problem);
    writeProgramLine(ProgramPrefix, line);
    return {std::nullopt, ExitUsageError};
}

RunChoice chooseRun(const ScriptedOptions& options) {
    if (!options.runCall) return {};
    if (!emulator::emulatorBuiltIn()) {
        writeProgramLine(ProgramPrefix, options.gdbPort ? GdbNotBuiltIn : RunNotBuiltIn);
        return {std::nullopt, ExitUsageError};
    }
    if (const std::string missing = emulator::emulatorUnavailable(); !missing.empty()) return refuseRun(missing);
    emulator::CallParse parsed = emulator::parseCall(platform::encodeUtf8(argumentText(*options.runCall)));
    if (!parsed.call) return refuseRun(parsed.problem);
    return {std::move(parsed.call), std::nullopt};
}

// --gdb: the first run, made by a debugger; lines for the user meanwhile on standard error.
emulator::RunReport debugBlock(ConversionJob& job, const ScriptedOptions& options,
                               const emulator::CallText& call) {
    gdb::DebugOptions debug;
    debug.port = static_cast<std::uint16_t>(*options.gdbPort);
    debug.elfPath = platform::encodeUtf8(argumentText(options.elfPath));
    debug.tell = [](std::string_view line) { writeProgramLine(ProgramPrefix, platform::decodeUtf8(line)); };
    return gdb::debugFirstRun(job, call, options.runSteps.value_or(emulator::DefaultRunSteps), debug);
}

// The values on standard output, the problems on standard error; the exit code of the run.
int runBlock(ConversionJob& job, const ScriptedOptions& options, const emulator::CallText& call) {
    const std::uint64_t steps = options.runSteps.value_or(emulator::DefaultRunSteps);
    const emulator::RunReport report =
        options.gdbPort ? debugBlock(job, options, call) : emulator::runConvertedBlock(job, call, steps);
    for (const std::string& value : report.values) writeLine(platform::decodeUtf8(value), ConsoleStream::Output);
    for (const std::string& problem : report.problems) writeProgramLine(ProgramPrefix, platform::decodeUtf8(problem));
    if (report.verdict == emulator::RunVerdict::BadCall) return ExitUsageError;
    return report.verdict == emulator::RunVerdict::Agreed ? ExitSuccess : ExitFailure;
}

// A large ELF file's layout warnings take as long as an update of its program: the update reads
// the program and the conversion's text, the warnings the ELF file's bytes and facts, and
// neither changes what the other reads, so the warnings are found on a thread of their own
// meanwhile. They are shown after the update's lines, as always; for a small file, or with no
// thread to be had, they are found after the update.
constexpr std::size_t WarningsBesideUpdateBytes = 256 * 1024;

int finishProgramRunBesideWarnings(ConversionJob& job, const program::ProgramRequest& request,
                                   elf::WarningDetail detail, std::vector<std::u16string>& layout) {
    const bool large = job.elfBytes && job.elfBytes->size() >= WarningsBesideUpdateBytes;
    std::future<std::vector<std::u16string>> found =
        platform::startBeside(large, [&job, detail] { return elf::layoutWarnings(job, detail); });
    const int exitCode = program::finishProgramRun(std::as_const(job), request);
    layout = found.get();
    return exitCode;
}

int convert(ConversionJob& job, const ScriptedOptions& options, std::vector<std::u16string> warnings,
            const std::optional<emulator::CallText>& call = std::nullopt) {
    const std::optional<program::ProgramRequest> request = programRequestFor(options);
    if (request) program::prepareJob(job);
    if (refused(job, options, request)) return ExitFailure;
    // Read once here, the file is not opened again by the function list or the warnings;
    // anything but a regular file is opened, and reported, by the stages as always.
    if (!job.elfBytes) job.elfBytes = input::readRegularFile(job.elfPath);
    const std::int32_t platform = job.openElf();
    if (platform < 0) return endWithError(platform);
    job.routineKind = routineKindFor(platform, options);
    const std::int32_t result = job.generate();
    if (result < 0) return endWithError(result);
    const elf::WarningDetail detail =
        options.verboseWarnings ? elf::WarningDetail::PerFunction : elf::WarningDetail::Summary;
    int exitCode = ExitSuccess;
    std::vector<std::u16string> layout;
    if (request) {
        exitCode = finishProgramRunBesideWarnings(job, *request, detail, layout);
    } else {
        if (!call) showResult(job, job.delivery.toStandardOutput ? ConsoleStream::Error : ConsoleStream::Output);
        layout = elf::layoutWarnings(job, detail);
    }
    warnings.insert(warnings.end(), layout.begin(), layout.end());
    const std::vector<std::u16string> replaced = basic::takeReplacementWarnings();
    warnings.insert(warnings.end(), replaced.begin(), replaced.end());
    for (const std::u16string& warning : warnings) writeProgramLine(WarningPrefix, warning);
    if (call) {
        exitCode = runBlock(job, options, *call);
        if (exitCode == ExitUsageError) return exitCode;
    }
    return options.warningsAsErrors && !warnings.empty() ? ExitFailure : exitCode;
}

int showHelp() {
    platform::writeText(HelpText);
    return ExitSuccess;
}

int showVersion() {
    std::u16string line(VersionPrefix);
    line += VersionNumber;
    writeLine(line, ConsoleStream::Output);
    return ExitSuccess;
}

int showUsageError(const std::u16string& problem) {
    std::u16string line(problem);
    line += UsageHint;
    writeProgramLine(ProgramPrefix, line);
    return ExitUsageError;
}

}  // namespace

int runScripted(const ScriptedOptions& options) {
    SourceChoice source = chooseSource(options);
    if (!options.sourcePath.empty() && !readableFile(options.sourcePath)) {
        return endWithError(SourceFileNotOpened);
    }
    const std::u16string mergeName = options.mode == BuildMode::Merge ? argumentText(options.mergeName) : u"";
    RunChoice run = chooseRun(options);
    if (run.earlyExit) return *run.earlyExit;
    ConversionJob job(options.elfPath, mergeName, source.path, options.mode);
    setDelivery(job, options);
    if (run.call) {
        // A run is a test: the clipboard stays alone, and the text is written only where -o says.
        job.delivery.toClipboard = false;
        job.delivery.toJobOnly = !options.outputPath;
        job.delivery.inPieces = false;  // the run reads the blocks from the whole text
    }
    std::vector<std::u16string> warnings;
    if (source.warning) warnings.push_back(std::move(*source.warning));
    return convert(job, options, std::move(warnings), run.call);
}

// A run without questions has no console screen to fall back on: a standard exception
// (memory exhausted and the like) ends it with its message on standard error. The dialogue
// keeps its own ending for them.
int runCommandLine(const std::vector<std::u16string>& arguments) {
    const CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.request == CommandLineRequest::Dialogue) return runDialogue(commandLine.dialogueArguments);
    try {
        switch (commandLine.request) {
            case CommandLineRequest::Scripted:
                return runScripted(commandLine.options);
            case CommandLineRequest::Help:
                return showHelp();
            case CommandLineRequest::Version:
                return showVersion();
            case CommandLineRequest::Dialogue:
            case CommandLineRequest::UsageError:
                break;
        }
        return showUsageError(commandLine.problem);
    } catch (const std::exception& failure) {
        platform::writeNarrow(failure.what(), ConsoleStream::Error);
        platform::writeLineEnd(ConsoleStream::Error);
        return ExitFailure;
    }
}

}  // namespace console
