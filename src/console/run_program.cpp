/*
 * Sends arguments that hold an option to the command-line run and others, including none, to the
 * dialogue.
 */
#include "console/run_program.h"

#include "console/command_line_options.h"
#include "console/dialogue.h"
#include "console/scripted_run.h"

namespace console {

int runProgram(const std::vector<std::u16string>& arguments) {
    if (holdsOption(arguments)) return runCommandLine(arguments);
    return runDialogue(arguments);
}

}  // namespace console
