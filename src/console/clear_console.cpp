#include "console/clear_console.h"

#include "platform/console_screen.h"

void clearConsole() { platform::clearScreen(); }
