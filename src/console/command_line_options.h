#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_enums.h"

namespace console {

// The command line of elf2bas beyond the dialogue's one path: `elf2bas [OPTIONS] FILE`, GNU
// style. A layout option (-m or -j) makes the run non-interactive; without one, only -h, -V
// and `--` are meaningful, and `--` merely lets the dialogue take a path that begins with '-'.

enum class CommandLineRequest { Scripted, Dialogue, Help, Version, UsageError };

// The answers of a scripted run, as the command line gave them.
struct ScriptedOptions {
    std::u16string elfPath;
    BuildMode mode = BuildMode::Join;
    std::u16string mergeName;                 // the argument of -m, one code unit per byte
    std::optional<RoutineKind> routineKind;   // absent: the default (CSUB)
    bool comments = false;                    // -c, or implied by --source
    std::u16string sourcePath;                // --source; empty: found as the dialogue finds it
    std::optional<std::u16string> outputPath; // -o; StandardOutputName for standard output
    bool toClipboard = true;
    bool warningsAsErrors = false;
    bool verboseWarnings = false;  // --verbose: the findings on instructions one line per function
    std::optional<std::u16string> updateProgram;  // -u: the BASIC program that receives the blocks
    std::optional<std::u16string> checkProgram;   // --check: the BASIC program compared with them
    std::optional<std::u16string> runCall;        // --run: the call of a block, as BASIC writes it
    std::optional<std::uint64_t> runSteps;        // --run-steps: the instruction budget of each run
    std::optional<std::uint64_t> gdbPort;         // --gdb[=PORT]: the first run served to a debugger (0: a free port)
    std::optional<std::uint64_t> lockWaitSeconds; // --lock-wait: the wait for another run's lock
};

struct CommandLine {
    CommandLineRequest request = CommandLineRequest::UsageError;
    ScriptedOptions options;                     // Scripted
    std::vector<std::u16string> dialogueArguments;  // Dialogue: the operands, in order
    std::u16string problem;                      // UsageError: what is wrong, in one line
};

// `-o -` writes the BASIC text to standard output; `-o ./-` names a file called "-".
inline constexpr std::u16string_view StandardOutputName = u"-";

// Whether any argument is an option (begins with '-' and is more than "-" alone). Without
// one the program is the dialogue, which takes the first argument as the path.
bool holdsOption(const std::vector<std::u16string>& arguments);

CommandLine parseCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace console
