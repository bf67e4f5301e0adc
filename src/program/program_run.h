#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ConversionJob;

// A conversion whose blocks go into a BASIC program of the user's (update), or are only
// compared with it (check), instead of into a file of their own.
namespace program {

enum class ProgramAction { Update, Check };

// The wait for another run's lock when the command line names none, and the longest it may name.
inline constexpr std::chrono::seconds DefaultLockWait{30};
inline constexpr std::uint64_t LongestLockWaitSeconds = 24 * 60 * 60;

struct ProgramRequest {
    ProgramAction action = ProgramAction::Update;
    std::u16string programPath;
    std::u16string outputPath;      // Update: where the updated program goes; empty: the program itself
    bool toStandardOutput = false;  // Update: the updated program goes to standard output
    bool withComments = false;      // call-format comments are compared and replaced
    // The C source found beside the ELF file as -c finds it, when it exists, whether or not
    // comments are read from it: never taken for the program or its output.
    std::u16string sourceBesideElf;
    // How long the run waits for another run that holds the program.
    std::chrono::seconds lockWait = DefaultLockWait;
};

// Set on a job, before it is converted, for a conversion that only leaves its text in the job.
void prepareJob(ConversionJob& job);

// Before the conversion: neither the program nor the output may be the ELF file or the C
// source. The lines that refuse it, for standard error; none when the run may go on.
std::vector<std::u16string> refusedProgram(const ConversionJob& job, const ProgramRequest& request);

// After a successful generate: locks the program against other runs (exclusively when it is
// written), reads it, compares it with the conversion's text and, for an update, writes the
// updated program and reports each block on a line of its own. Returns the exit code.
int finishProgramRun(const ConversionJob& job, const ProgramRequest& request);

}  // namespace program
