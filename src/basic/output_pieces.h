#pragma once
#include <string_view>

// Texts that several parts of the BASIC text share.
namespace basic {

inline constexpr std::u16string_view LineEnd = u"\r\n";
inline constexpr std::u16string_view Indent = u"    ";

}  // namespace basic
