// Prints the clipboard's CF_UNICODETEXT as UTF-8, byte for byte, so that a test outside
// Windows compares it with the file the program wrote. Exit code 2: no text there;
// 3: the clipboard could not be opened.
#include <windows.h>

#include <string>

namespace {

std::string utf8Of(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
    result.pop_back();  // the terminating NUL
    return result;
}

// The program that wrote the text may still hold the clipboard for a moment.
bool openClipboardPatiently() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace

int main() {
    if (!openClipboardPatiently()) return 3;
    std::string text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = utf8Of(wide);
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) return 2;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 0;
}
