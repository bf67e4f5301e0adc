#include "platform/native_path.h"

#include <string>

namespace platform {

// The program's wide text is the system's own path encoding: it goes to the file calls as it is.
std::filesystem::path nativePath(std::u16string_view path) {
    return std::filesystem::path(std::wstring(path.begin(), path.end()));
}

bool isPathSeparator(char16_t character) { return character == u'\\'; }

}  // namespace platform
