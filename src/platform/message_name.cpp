/*
 * Makes an argument fit to stand in a one-line message. argumentForMessage turns it into text
 * first and returns that unchanged when it holds no control character; otherwise it wraps the text
 * in quotes and passes each character through appendEscaped.
 */
#include <algorithm>

#include "platform/command_line.h"

namespace platform {
namespace {

constexpr char16_t Quote = u'"';
constexpr char16_t Backslash = u'\\';
constexpr char16_t FirstPrintable = 0x20;
constexpr char16_t Delete = 0x7F;
constexpr char16_t LastC1Control = 0x9F;
constexpr std::u16string_view HexDigits = u"0123456789ABCDEF";
constexpr unsigned NibbleBits = 4;
constexpr unsigned NibbleMask = 0xF;

struct NamedEscape {
    char16_t character;
    char16_t letter;
};

// Searched before the control test, so a newline becomes \n and not \x0A.
constexpr NamedEscape NamedEscapes[] = {{u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}, {Quote, Quote}, {Backslash, Backslash}};

// C0, DEL and C1: what a terminal acts on instead of showing.
bool isControl(char16_t character) {
    return character < FirstPrintable || (character >= Delete && character <= LastC1Control);
}

void appendEscaped(std::u16string& out, char16_t character) {
    for (const NamedEscape& escape : NamedEscapes) {
        if (escape.character == character) {
            out += Backslash;
            out += escape.letter;
            return;
        }
    }
    if (!isControl(character)) {
        out += character;
        return;
    }
    // \xHH, or \u00HH for the C1 controls above the first byte's range of a C string
    out += Backslash;
    out += character > Delete ? u"u00" : u"x";
    out += HexDigits[(character >> NibbleBits) & NibbleMask];
    out += HexDigits[character & NibbleMask];
}

}  // namespace

std::u16string argumentForMessage(std::u16string_view argument) {
    std::u16string text = argumentAsText(argument);
    // A quote or backslash alone does not cause quoting, so a plain path with backslashes stays as
    // typed.
    if (std::none_of(text.begin(), text.end(), isControl)) return text;
    std::u16string quoted(1, Quote);
    for (const char16_t character : text) appendEscaped(quoted, character);
    quoted += Quote;
    return quoted;
}

}  // namespace platform
