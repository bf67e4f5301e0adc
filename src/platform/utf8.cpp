/*
 * Converts between UTF-8 and UTF-16 without ever failing: what is malformed comes out as U+FFFD
 * and the conversion goes on. Decoding classifies each lead byte, gathers the bytes it calls for
 * into a code point and writes that as one or two units. Encoding joins surrogate pairs into a
 * code point first and then writes one to four bytes.
 */
#include "platform/utf8.h"

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

struct LeadByte {
    int continuationCount;       // bytes that follow the lead byte; -1 when it can lead nothing
    unsigned char secondLow;     // range allowed for the byte after the lead byte: this
    unsigned char secondHigh;    // is where overlongs, surrogates and values past U+10FFFF fail
    std::uint32_t payload;
};

// 0xED must be tested before the range 0xE1 to 0xEF, which contains it. Its limit of 0x9F shuts
// out surrogates, as ED A0 80 would give 0xD800. What falls through is a continuation byte, 0xC0
// or 0xC1 (overlong whatever follows), or 0xF5 and above (past U+10FFFF).
LeadByte classifyLead(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF, byte & 0x1Fu};
    if (byte == 0xE0) return {2, 0xA0, 0xBF, byte & 0x0Fu};
    if (byte == 0xED) return {2, 0x80, 0x9F, byte & 0x0Fu};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF, byte & 0x0Fu};
    if (byte == 0xF0) return {3, 0x90, 0xBF, byte & 0x07u};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF, byte & 0x07u};
    if (byte == 0xF4) return {3, 0x80, 0x8F, byte & 0x07u};
    return {-1, 0, 0, 0};
}

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

void appendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // The 20 bits left are split into two halves of ten: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// Takes the shortest form that holds the value: U+20AC is below 0x10000 and becomes E2 82 AC.
// Surrogate values are not checked here; encodeUtf8 replaces them beforehand.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// A sequence is consumed byte by byte while each byte can still continue it; the first byte
// that cannot ends the invalid part, which becomes one replacement character, and is itself
// examined afresh. So a truncated sequence costs one U+FFFD, a stray continuation byte one each.
std::u16string decodeUtf8(std::string_view bytes) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++at;
            continue;
        }
        const LeadByte kind = classifyLead(lead);
        // The lead byte is consumed whatever follows, so every pass of the loop moves on.
        ++at;
        if (kind.continuationCount < 0) {
            out.push_back(ReplacementCharacter);
            continue;
        }
        std::uint32_t codePoint = kind.payload;
        int taken = 0;
        while (taken < kind.continuationCount && at < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[at]);
            const bool allowed =
                taken == 0 ? (next >= kind.secondLow && next <= kind.secondHigh) : isContinuation(next);
            if (!allowed) break;
            // For E2 82 AC the payload 0x2 grows to 0x82 and then to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
            ++taken;
            ++at;
        }
        // Falls short both when a byte was refused and when the input ended early; E2 82 41 gives
        // U+FFFD and then the letter A.
        if (taken == kind.continuationCount) {
            appendCodePoint(out, codePoint);
        } else {
            out.push_back(ReplacementCharacter);
        }
    }
    return out;
}

std::string encodeUtf8(std::u16string_view text) {
    std::string out;
    // Only a first guess, as a single unit may need three bytes; the string grows when it must.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // The reverse of appendCodePoint: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            const std::uint32_t codePoint = 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                                            (static_cast<std::uint32_t>(text[at + 1]) - 0xDC00);
            appendUtf8(out, codePoint);
            // Steps over the low half, which would otherwise be met again as a lone surrogate.
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, ReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform
