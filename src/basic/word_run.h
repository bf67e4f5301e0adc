#pragma once
#include <cstdint>
#include <string>

#include "basic/hex_word.h"

// Words written eight to a line: each word is followed by a blank, the eighth of a line by a
// line end and the indent of the next line, so a run always leaves the text on an indented line.
namespace basic {

struct WordRun {
    std::u16string& text;
    std::uint32_t count = 0;  // words since the run began or last restarted

    void append(std::uint32_t word) {
        static constexpr std::size_t WordsPerLine = 8;
        static constexpr char16_t LineBreak[] = u"\r\n    ";
        static constexpr std::size_t LineBreakLength = sizeof(LineBreak) / sizeof(char16_t) - 1;

        char16_t piece[HexWordLength + LineBreakLength];
        writeHexWord(piece, word);
        ++count;
        if (count % WordsPerLine == 0) {
            for (std::size_t i = 0; i < LineBreakLength; ++i) piece[HexWordLength + i] = LineBreak[i];
            text.append(piece, HexWordLength + LineBreakLength);
        } else {
            piece[HexWordLength] = u' ';
            text.append(piece, HexWordLength + 1);
        }
    }

    void restart() { count = 0; }
};

}  // namespace basic
