#include "platform/console_screen.h"

#include <windows.h>

namespace platform {

// The whole buffer is blanked, scrollback included, in the attribute that is current, so that
// after the colour is set the whole buffer turns blue. Without a console every call fails
// harmlessly, and nothing is written.
void clearScreen() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return;
    const COORD home{0, 0};
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, home, &written);
    FillConsoleOutputAttribute(output, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(output, home);
}

}  // namespace platform
