#include "program/program_run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string_view>

#include "basic/output_file.h"
#include "basic/output_name.h"
#include "basic/same_file.h"
#include "job/conversion_job.h"
#include "job/error_codes.h"
#include "job/exit_codes.h"
#include "platform/command_line.h"
#include "platform/console_text.h"
#include "platform/file_lock.h"
#include "platform/native_path.h"
#include "platform/work_beside.h"
#include "input/regular_file.h"
#include "program/program_report.h"
#include "program/program_update.h"

namespace program {
namespace {

using platform::ConsoleStream;

constexpr std::string_view IsTheElfFile = "it is the ELF file; name the BASIC program that holds the blocks";
constexpr std::string_view IsTheSource = "it is the C source; name the BASIC program that holds the blocks";
constexpr std::string_view OutputIsTheElfFile = "refusing to write the updated program over the ELF file; choose another output with -o";
constexpr std::string_view OutputIsTheSource = "refusing to write the updated program over the C source; choose another output with -o";
constexpr std::string_view CannotRead = "cannot be read";
constexpr std::string_view CannotCreate = "cannot be written; the program is left as it was";
constexpr std::string_view LockTimedOutStart = "another elf2bas run has held it for ";
constexpr std::string_view LockTimedOutEnd = " seconds; the program is left as it was (--lock-wait sets the wait)";
constexpr std::string_view NotReachedByName =
    "it leads to an open file that no longer has the name its link gives (deleted or renamed); name the program's "
    "file by its path; the program is left as it was";
constexpr std::string_view WrittenInPart = "could not be written whole (is the disk full?); the program is left as it was";

void writeLine(std::u16string_view text, ConsoleStream stream) {
    platform::writeText(text, stream);
    platform::writeLineEnd(stream);
}

std::u16string fileProblem(std::u16string_view path, std::string_view message) {
    return problemLine(platform::argumentForMessage(path), {0, std::string(message)});
}

// The text of the conversion as the file would have held it, one byte per character; generate
// has made sure that every character has one.
std::string conversionBytes(const ConversionJob& job) {
    std::string bytes(job.outputText.size(), '\0');
    std::transform(job.outputText.begin(), job.outputText.end(), bytes.begin(),
                   [](char16_t character) { return static_cast<char>(character); });
    return bytes;
}

// A large conversion's text is read as a program on a thread of its own while the program's
// file is locked, read and taken apart: the two readings share nothing. A small one, or one
// with no thread to be had, is read when it is wanted.
constexpr std::size_t ReadBesideCharacters = 256 * 1024;

std::future<std::unique_ptr<TextReading>> readConversionBeside(const ConversionJob& job) {
    return platform::startBeside(job.outputText.size() >= ReadBesideCharacters,
                                 [&job] { return std::make_unique<TextReading>(conversionBytes(job)); });
}

// The C source is the user's work whether or not comments are read from it.
void refuseIfInput(std::vector<std::u16string>& lines, const ConversionJob& job, const ProgramRequest& request,
                   std::u16string_view path, std::string_view asElf, std::string_view asSource) {
    if (basic::sameFile(path, job.elfPath)) {
        lines.push_back(fileProblem(path, asElf));
    } else if ((basic::usesCallFormats(job.sourcePath) && basic::sameFile(path, job.sourcePath)) ||
               (!request.sourceBesideElf.empty() && basic::sameFile(path, request.sourceBesideElf))) {
        lines.push_back(fileProblem(path, asSource));
    }
}

// An update in place is the one writer of the program; a check, or an update whose result goes
// elsewhere, only needs the program not to change while it is read.
bool writesTheProgram(const ProgramRequest& request) {
    if (request.action == ProgramAction::Check || request.toStandardOutput) return false;
    return request.outputPath.empty() || basic::sameFile(request.outputPath, request.programPath);
}

// One run at a time reads, compares and writes a program: two updates of different blocks
// would otherwise each rename their own result over it, and one would be lost.
bool lockProgram(const ProgramRequest& request, platform::FileLock& lock) {
    const platform::LockKind kind = writesTheProgram(request) ? platform::LockKind::Exclusive : platform::LockKind::Shared;
    const std::chrono::seconds wait = request.lockWait;
    if (platform::lockFile(platform::nativePath(request.programPath), kind, wait, lock) != platform::LockResult::TimedOut) {
        return true;
    }
    const std::string message = std::string(LockTimedOutStart) + std::to_string(wait.count()) + std::string(LockTimedOutEnd);
    writeLine(fileProblem(request.programPath, message), ConsoleStream::Error);
    return false;
}

bool reportProblems(const ProgramUpdate& update, std::u16string_view program) {
    for (const ProgramProblem& problem : update.problems) writeLine(problemLine(program, problem), ConsoleStream::Error);
    for (const ProgramProblem& problem : update.conversionProblems) {
        writeLine(conversionProblemLine(problem), ConsoleStream::Error);
    }
    return update.failed();
}

int check(const ProgramUpdate& update, std::u16string_view program) {
    std::vector<std::u16string> stale;
    for (const BlockResult& block : update.blocks) {
        if (block.outcome != BlockOutcome::Unchanged) stale.push_back(staleLine(program, block));
    }
    platform::writeLines(stale, ConsoleStream::Error);
    return update.upToDate() ? ExitSuccess : ExitFailure;
}

// The updated program goes where the request says; a program that would not change is not
// written at all, so that its time stamp stays.
std::int32_t deliver(const ProgramUpdate& update, const ProgramRequest& request) {
    if (request.toStandardOutput) return basic::writeBytesToStandardOutput(update.updatedText);
    if (!request.outputPath.empty()) return basic::writeOutputBytes(request.outputPath, update.updatedText);
    if (update.upToDate()) return 0;
    return basic::writeOutputBytes(request.programPath, update.updatedText);
}

int writeUpdate(const ProgramUpdate& update, const ProgramRequest& request, std::u16string_view program) {
    const std::int32_t written = deliver(update, request);
    if (written < 0) {
        const std::u16string_view target = request.outputPath.empty() ? request.programPath : request.outputPath;
        writeLine(fileProblem(target, written == PartialWrite ? WrittenInPart : CannotCreate), ConsoleStream::Error);
        return ExitFailure;
    }
    const ConsoleStream report = request.toStandardOutput ? ConsoleStream::Error : ConsoleStream::Output;
    std::vector<std::u16string> outcomes;
    outcomes.reserve(update.blocks.size());
    for (const BlockResult& block : update.blocks) outcomes.push_back(outcomeLine(program, block));
    platform::writeLines(outcomes, report);
    return ExitSuccess;
}

}  // namespace

void prepareJob(ConversionJob& job) {
    job.delivery.toJobOnly = true;
    job.delivery.toClipboard = false;
}

std::vector<std::u16string> refusedProgram(const ConversionJob& job, const ProgramRequest& request) {
    std::vector<std::u16string> lines;
    refuseIfInput(lines, job, request, request.programPath, IsTheElfFile, IsTheSource);
    if (request.action == ProgramAction::Update && !request.toStandardOutput && !request.outputPath.empty()) {
        refuseIfInput(lines, job, request, request.outputPath, OutputIsTheElfFile, OutputIsTheSource);
    }
    return lines;
}

int finishProgramRun(const ConversionJob& job, const ProgramRequest& request) {
    const std::u16string program = platform::argumentForMessage(request.programPath);
    // Written back through such a link, the update would land in a new file beside the old one.
    if (writesTheProgram(request) && !basic::reachedByItsName(request.programPath)) {
        writeLine(fileProblem(request.programPath, NotReachedByName), ConsoleStream::Error);
        return ExitFailure;
    }
    std::future<std::unique_ptr<TextReading>> conversion = readConversionBeside(job);
    platform::FileLock lock;
    if (!lockProgram(request, lock)) return ExitFailure;
    std::optional<std::string> programText = input::readRegularFile(request.programPath);
    if (!programText) {
        writeLine(fileProblem(request.programPath, CannotRead), ConsoleStream::Error);
        return ExitFailure;
    }
    TextReading read(std::move(*programText));
    const UpdateRules rules{request.withComments, job.platform != TargetPlatform::CMM2};
    const ProgramUpdate update = updateTakenProgram(read, *conversion.get(), rules);
    if (reportProblems(update, program)) return ExitFailure;
    if (request.action == ProgramAction::Check) return check(update, program);
    return writeUpdate(update, request, program);
}

}  // namespace program
