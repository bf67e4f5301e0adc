#pragma once

namespace platform {

enum class ConsoleStartFailure { None, NoOutputHandle, AttributeNotSet };

struct ConsoleStart {
    ConsoleStartFailure failure = ConsoleStartFailure::None;
    unsigned long systemError = 0;
};

// Sets the console's text attribute to bright white on blue (0x1F). On POSIX this is an SGR
// sequence when standard output is a terminal, and the terminal's colours and modes are put
// back when the program ends, however it ends; elsewhere nothing happens and the run goes on.
ConsoleStart colourConsole();

}  // namespace platform
