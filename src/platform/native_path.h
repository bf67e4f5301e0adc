#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

// Turns a wide path text, as the program holds it, into what the system's file calls take.
// POSIX: each code unit is one byte of the path (the inverse of commandLineArguments).
std::filesystem::path nativePath(std::u16string_view path);

// Whether a character separates the components of a path: '\' everywhere, '/' too on POSIX.
bool isPathSeparator(char16_t character);

}  // namespace platform
