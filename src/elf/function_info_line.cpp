/*
 * Formats one function of the list as one console line, padding the name on the left and passing
 * address and size in turn through appendHexWord.
 */
#include "elf/function_info_line.h"

#include <string_view>

namespace elf {

namespace {

constexpr std::size_t NameFieldWidth = 32;
constexpr std::u16string_view NameToAddressGap = u"    ";
constexpr std::u16string_view AddressToSizeGap = u"     ";
constexpr std::u16string_view LineEnd = u"\r\n";
constexpr std::u16string_view HexDigits = u"0123456789ABCDEF";
constexpr int HexDigitsPerWord = 8;

void appendHexWord(std::u16string& text, std::uint32_t value) {
    // The shift runs from 28 down to 0, so the highest digit comes first and leading zeros stay:
    // 0x1A2B gives 00001A2B.
    for (int shift = 4 * (HexDigitsPerWord - 1); shift >= 0; shift -= 4) {
        text.push_back(HexDigits[(value >> shift) & 0xF]);
    }
}

}  // namespace

std::u16string functionInfoLine(const SymbolEntry& symbol) {
    std::u16string line;
    // The test guards the unsigned subtraction, which would wrap to a huge count for a longer
    // name; a name of 4 characters gets 28 spaces.
    if (symbol.name.size() < NameFieldWidth) line.append(NameFieldWidth - symbol.name.size(), u' ');
    line += symbol.name;
    line += NameToAddressGap;
    appendHexWord(line, symbol.st_value);
    line += AddressToSizeGap;
    appendHexWord(line, symbol.st_size);
    line += LineEnd;
    return line;
}

}  // namespace elf
