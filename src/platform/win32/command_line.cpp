#include "platform/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <utility>

namespace platform {

namespace {

// Only when the wide command line cannot be split: each byte becomes the code unit of its value.
std::vector<std::u16string> narrowArguments(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int index = 1; index < argc; ++index) {
        std::u16string argument;
        for (const char* byte = argv[index]; *byte != '\0'; ++byte) argument.push_back(static_cast<unsigned char>(*byte));
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace

// The narrow arguments are already converted to the ANSI code page, which loses every
// character outside it (a Cyrillic or CJK folder name becomes question marks and the file
// cannot be found), so the arguments are split anew from the wide command line.
std::vector<std::u16string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return narrowArguments(argc, argv);
    std::vector<std::u16string> arguments;
    for (int index = 1; index < count; ++index) {
        const wchar_t* argument = wide[index];
        arguments.emplace_back(argument, argument + wcslen(argument));
    }
    LocalFree(wide);
    return arguments;
}

std::u16string argumentAsText(std::u16string_view argument) { return std::u16string(argument); }

}  // namespace platform
