#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// A 32-bit word as eight upper-case hexadecimal digits. Millions of words go through here for
// a large .text, so each byte is looked up as its two digits, ready to copy. The table is 1 KB
// and stays in the nearest cache whatever the words are; one of all 16-bit values would not.
namespace basic {

inline constexpr std::size_t HexWordLength = 8;

using HexPair = std::array<char16_t, 2>;

constexpr std::array<HexPair, 256> makeHexPairs() {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<HexPair, 256> pairs{};
    for (std::size_t value = 0; value < pairs.size(); ++value) {
        pairs[value] = {digits[value >> 4], digits[value & 0x0F]};
    }
    return pairs;
}

inline constexpr std::array<HexPair, 256> HexPairs = makeHexPairs();

// Writes the eight digits to out[0..7].
inline void writeHexWord(char16_t* out, std::uint32_t word) {
    std::memcpy(out, HexPairs[word >> 24].data(), sizeof(HexPair));
    std::memcpy(out + 2, HexPairs[(word >> 16) & 0xFF].data(), sizeof(HexPair));
    std::memcpy(out + 4, HexPairs[(word >> 8) & 0xFF].data(), sizeof(HexPair));
    std::memcpy(out + 6, HexPairs[word & 0xFF].data(), sizeof(HexPair));
}

inline void appendHexWord(std::u16string& text, std::uint32_t word) {
    char16_t digits[HexWordLength];
    writeHexWord(digits, word);
    text.append(digits, HexWordLength);
}

}  // namespace basic
