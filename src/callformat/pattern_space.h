#pragma once
#include <string_view>

namespace callformat {

// The characters of the class [[:space:]] as the patterns see them: the blank and the ASCII
// controls tab, line feed, vertical tab, form feed and carriage return.
inline bool isPatternSpace(char16_t character) {
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

// Whether word stands somewhere in text followed, after optional pattern space, by one of
// the characters in followers, or, when blankAfter is set, directly by one blank. The word
// must hold no pattern space: then the space runs looked at after its occurrences never
// overlap, and the search takes time linear in the text.
bool holdsWordBefore(std::u16string_view text, std::u16string_view word, std::u16string_view followers,
                     bool blankAfter);

}  // namespace callformat
