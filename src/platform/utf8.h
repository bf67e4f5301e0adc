#pragma once
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16 as MultiByteToWideChar with CP_UTF8 and no flags does it: every maximal
// invalid subpart becomes one U+FFFD.
std::u16string decodeUtf8(std::string_view bytes);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string encodeUtf8(std::u16string_view text);

}  // namespace platform
