#include <exception>

#include "job/exit_codes.h"
#include "console/run_program.h"
#include "platform/command_line.h"
#include "platform/console_text.h"

// Expected failures are results, never exceptions; what arrives here is the standard library's
// own (memory exhausted and the like), and it ends the run with its message.
int main(int argc, char** argv) {
    try {
        return console::runProgram(platform::commandLineArguments(argc, argv));
    } catch (const std::exception& failure) {
        platform::writeNarrow(failure.what());
        platform::writeLineEnd();
        return ExitFailure;
    }
}
