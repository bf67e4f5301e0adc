#pragma once
#include <string_view>

namespace console {

// Everything the dialogue shows is a text followed by some line ends.
void showText(std::u16string_view text);
void endLines(int count);
void showLine(std::u16string_view text, int lineEnds = 1);

}  // namespace console
