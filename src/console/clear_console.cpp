/*
 * Passes the clearing of the console to the platform layer.
 */
#include "console/clear_console.h"

#include "platform/console_screen.h"

namespace console {

void clearConsole() { platform::clearScreen(); }

}  // namespace console
