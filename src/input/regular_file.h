#pragma once
#include <optional>
#include <string>
#include <string_view>

// A regular file read whole, as bytes, with one opening; nothing when the file cannot be read
// or is no regular file (a folder, a device, a pipe), which has no end to read to and cannot
// be replaced by a renamed file.
namespace input {

std::optional<std::string> readRegularFile(std::u16string_view path);

}  // namespace input
