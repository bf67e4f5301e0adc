#pragma once
#include <array>
#include <bit>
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

// The eight digits as bytes, to out[0..7]. Where a 64-bit word lies in memory with its lowest
// byte first, all eight digits are worked out together in one register and stored at once:
// each nibble is spread to a byte of its own, and the nibbles of ten and above are moved on
// from '9'+1 to 'A'.
inline void writeHexWordBytes(char* out, std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        // The word's bytes reversed, so that its highest nibble lands in the lowest byte.
        const std::uint64_t reversed = (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
        std::uint64_t spread = (reversed | (reversed << 16)) & 0x0000FFFF0000FFFFull;
        spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFull;
        std::uint64_t nibbles = ((spread >> 4) & 0x000F000F000F000Full) | ((spread & 0x000F000F000F000Full) << 8);
        const std::uint64_t letters = ((nibbles + 0x0606060606060606ull) >> 4) & 0x0101010101010101ull;
        nibbles += 0x3030303030303030ull + letters * ('A' - '9' - 1);
        std::memcpy(out, &nibbles, sizeof nibbles);
    } else {
        for (std::size_t pair = 0; pair < 4; ++pair) {
            const HexPair& digits = HexPairs[(word >> (24 - 8 * pair)) & 0xFF];
            out[2 * pair] = static_cast<char>(digits[0]);
            out[2 * pair + 1] = static_cast<char>(digits[1]);
        }
    }
}

inline void appendHexWord(std::u16string& text, std::uint32_t word) {
    char16_t digits[HexWordLength];
    writeHexWord(digits, word);
    text.append(digits, HexWordLength);
}

}  // namespace basic
