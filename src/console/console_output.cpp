/*
 * Hands text and line ends to the platform layer; a count of zero or less ends no line.
 */
#include "console/console_output.h"

#include "platform/console_text.h"

namespace console {

void showText(std::u16string_view text) { platform::writeText(text); }

void endLines(int count) {
    for (int line = 0; line < count; ++line) platform::writeLineEnd();
}

void showLine(std::u16string_view text, int lineEnds) {
    showText(text);
    endLines(lineEnds);
}

}  // namespace console
