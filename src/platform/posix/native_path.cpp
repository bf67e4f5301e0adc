/*
 * Narrows each code unit of a path to one byte, so 0x00C3 becomes the byte 0xC3, with no encoding
 * applied.
 */
#include "platform/native_path.h"

#include <string>

namespace platform {

std::filesystem::path nativePath(std::u16string_view path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (char16_t unit : path) bytes.push_back(static_cast<char>(unit));
    return std::filesystem::path(bytes);
}

bool isPathSeparator(char16_t character) { return character == u'/' || character == u'\\'; }

}  // namespace platform
