// PLACEHOLDER: the POSIX platform layer is to be written; these keep the tree linking.
#include "platform/clipboard.h"
#include "platform/command_line.h"
#include "platform/console_colour.h"
#include "platform/console_keys.h"
#include "platform/console_screen.h"
#include "platform/console_text.h"
#include "platform/local_time.h"
#include "platform/native_path.h"
#include "platform/utf8.h"

namespace platform {
// Starts at 1 to leave out the program's own name, so a run without arguments gives an empty list.
std::vector<std::u16string> commandLineArguments(int argc, char** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) {
        std::u16string a;
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended: 0xC3
        // becomes the unit 0x00C3, not 0xFFC3.
        for (const char* p = argv[i]; *p; ++p) a.push_back(static_cast<unsigned char>(*p));
        args.push_back(a);
    }
    return args;
}
std::filesystem::path nativePath(std::u16string_view path) {
    std::string bytes;
    // Keeps the low eight bits, which undoes the widening in commandLineArguments: 0x00C3 is byte
    // 0xC3 again. This holds only for units up to 0xFF.
    for (char16_t c : path) bytes.push_back(static_cast<char>(c));
    return std::filesystem::path(bytes);
}
bool isPathSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
ConsoleStart colourConsole() { return {}; }
void clearScreen() {}
int getKey() { return NoKey; }
bool keyWaiting() { return false; }
void writeText(std::u16string_view, ConsoleStream) {}
void writeLineEnd(ConsoleStream) {}
void writeNarrow(std::string_view, ConsoleStream) {}
static LocalTimeSource source = nullptr;
// Without a source, or after it was set to null, the answer is an empty optional.
std::optional<CalendarTime> currentLocalTime() { return source ? source() : std::optional<CalendarTime>{}; }
void setLocalTimeSource(LocalTimeSource s) { source = s; }
std::u16string decodeUtf8(std::string_view bytes) { return std::u16string(bytes.begin(), bytes.end()); }
std::string encodeUtf8(std::u16string_view text) { return std::string(text.begin(), text.end()); }
void copyToClipboard(std::u16string_view) {}
}  // namespace platform
