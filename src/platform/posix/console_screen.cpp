#include "platform/console_screen.h"

#include <cstdio>

#include "platform/posix/terminal.h"

namespace platform {

namespace {

// Erase the screen (in the current background colour), erase the scrollback, cursor home.
constexpr char ClearWholeBuffer[] = "\033[2J\033[3J\033[H";

}  // namespace

void clearScreen() {
    if (!posix::outputIsTerminal()) return;
    std::fputs(ClearWholeBuffer, stdout);
    std::fflush(stdout);
}

}  // namespace platform
