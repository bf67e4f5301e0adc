#include "platform/console_colour.h"

#include <cstdio>

#include "platform/posix/terminal.h"

namespace platform {

namespace {

// Bright white on blue, the console attribute 0x1F.
constexpr char BrightWhiteOnBlue[] = "\033[97;44m";

}  // namespace

ConsoleStart colourConsole() {
    if (!posix::outputIsTerminal()) return {};
    posix::noteColoursChanged();
    std::fputs(BrightWhiteOnBlue, stdout);
    std::fflush(stdout);
    return {};
}

}  // namespace platform
