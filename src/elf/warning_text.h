#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/hex_word.h"
#include "platform/utf8.h"

namespace elf {

// Pieces of the warning lines: numbers as a user compares them with a linker map, names as
// the file holds them.
namespace warning_text {

inline constexpr std::u16string_view HexPrefix = u"0x";
inline constexpr std::u16string_view Quote = u"'";

inline std::u16string hex(std::uint32_t value) {
    std::u16string text(HexPrefix);
    basic::appendHexWord(text, value);
    return text;
}

inline std::u16string decimal(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Section names are bytes of the file; they are shown as UTF-8, as the symbol names are.
inline std::u16string quoted(std::string_view name) {
    std::u16string text(Quote);
    text += platform::decodeUtf8(name);
    text += Quote;
    return text;
}

inline std::u16string quoted(std::u16string_view name) {
    std::u16string text(Quote);
    text += name;
    text += Quote;
    return text;
}

}  // namespace warning_text

}  // namespace elf
