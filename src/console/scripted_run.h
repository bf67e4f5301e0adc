#pragma once
#include <string>
#include <vector>

#include "console/command_line_options.h"

namespace console {

// A wrong command line ends with this exit code, after a one-line hint on standard error.
inline constexpr int ExitUsageError = 2;

// Runs a command line that holds an option (holdsOption): a conversion without questions, the
// help, the version, a usage hint, or, for `elf2bas -- FILE` alone, the dialogue with FILE.
// Returns the exit code.
int runCommandLine(const std::vector<std::u16string>& arguments);

// The conversion without questions: no colour, no clearing, no key waits. The job is made and
// delivered as the dialogue makes it for the same answers, so the text written is the same.
int runScripted(const ScriptedOptions& options);

}  // namespace console
