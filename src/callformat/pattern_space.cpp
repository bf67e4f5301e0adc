/*
 * Searches a text for a word by what stands after it, trying one occurrence after another until
 * one qualifies.
 */
#include "callformat/pattern_space.h"

namespace callformat {

bool holdsWordBefore(std::u16string_view text, std::u16string_view word, std::u16string_view followers,
                     bool blankAfter) {
    constexpr auto NotFound = std::u16string_view::npos;
    for (std::size_t at = text.find(word); at != NotFound; at = text.find(word, at + 1)) {
        std::size_t next = at + word.size();
        // Only a plain blank counts here: with blankAfter, "long x" passes, but a tab in that
        // place does not.
        if (blankAfter && next < text.size() && text[next] == u' ') return true;
        while (next < text.size() && isPatternSpace(text[next])) ++next;
        if (next < text.size() && followers.find(text[next]) != NotFound) return true;
    }
    return false;
}

}  // namespace callformat
