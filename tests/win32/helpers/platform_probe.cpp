// Reports what the platform layer sees in a process of its own, for the tests that need a
// command line or a console setting of their choosing:
//   platform_probe arguments ...   one line per argument: its UTF-16 code units in hex
//   platform_probe key             the key read, or -1 for none
//   platform_probe typed-key       puts the key q into its console's input and reads it back
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "platform/command_line.h"
#include "platform/console_keys.h"

namespace {

void printArguments(int argc, char** argv) {
    const auto arguments = platform::commandLineArguments(argc, argv);
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        for (char16_t unit : arguments[index]) std::printf("%04X ", static_cast<unsigned>(unit));
        std::printf("\n");
    }
}

// Reports "no console" when the console cannot be written to, as under wine with neither a
// terminal nor a display.
void typeAndReadKey() {
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    // A key as the keyboard gives it: pressed, then released.
    INPUT_RECORD stroke[2]{};
    for (INPUT_RECORD& record : stroke) {
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = 'Q';
        record.Event.KeyEvent.uChar.UnicodeChar = L'q';
    }
    stroke[0].Event.KeyEvent.bKeyDown = TRUE;
    DWORD written = 0;
    if (input == INVALID_HANDLE_VALUE || !WriteConsoleInputW(input, stroke, 2, &written) || written != 2) {
        std::printf("no console\n");
        return;
    }
    CloseHandle(input);
    const bool waitingBefore = platform::keyWaiting();
    if (!waitingBefore) {  // a read now would wait for a person
        std::printf("waiting 0\n");
        return;
    }
    const int key = platform::getKey();
    std::printf("waiting 1, key %d, waiting %d\n", key, platform::keyWaiting() ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // the report's bytes exactly, whatever reads them
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "arguments") printArguments(argc, argv);
    else if (mode == "key") std::printf("%d\n", platform::getKey());
    else if (mode == "typed-key") typeAndReadKey();
    else return 2;
    return 0;
}
