#pragma once
#include <optional>
#include <string>
#include <string_view>

// A BASIC program read whole, as bytes; nothing when the file cannot be read or is no regular
// file (a folder, a device, a pipe).
namespace program {

std::optional<std::string> readProgramFile(std::u16string_view path);

}  // namespace program
