#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "records/hex_word.h"

// Words written eight to a line: each word is followed by a blank, the eighth of a line by a
// line end and the indent of the next line, so a run always leaves the text on an indented line.
//
// A large .text makes millions of words, and appending each to the text on its own costs more
// than formatting it; so the run gathers its words in a buffer of its own and hands them to the
// text in large pieces. The text is complete once the run has been flushed or has ended: while
// a run lives, other text goes in through appendPiece, never straight into the text. After each
// hand-over the run calls its drain, which may take the text's front away (to a file).
namespace basic {

struct WordRun {
    explicit WordRun(std::u16string& text, std::function<void()> drain = {}) : text(text), drain(std::move(drain)) {}
    WordRun(const WordRun&) = delete;
    WordRun& operator=(const WordRun&) = delete;
    ~WordRun() { flush(); }

    void append(std::uint32_t word) {
        if (pendingLength + LongestWordPiece > PendingCapacity) flush();
        char16_t* out = pending + pendingLength;
        writeHexWord(out, word);
        ++count;
        if (count % WordsPerLine == 0) {
            for (std::size_t i = 0; i < LineBreak.size(); ++i) out[HexWordLength + i] = LineBreak[i];
            pendingLength += LongestWordPiece;
        } else {
            out[HexWordLength] = WordGap;
            pendingLength += HexWordLength + 1;
        }
    }

    // Whether the next word begins a line.
    bool atLineStart() const { return count % WordsPerLine == 0; }

    // A whole line of words at once, at the start of a line: the line of eight appends would
    // give, without asking after every word where the line ends.
    void appendLine(const std::uint32_t* words) {
        if (pendingLength + LineLength > PendingCapacity) flush();
        char16_t* out = pending + pendingLength;
        for (std::size_t index = 0; index < WordsPerLine; ++index, out += HexWordLength + 1) {
            writeHexWord(out, words[index]);
            out[HexWordLength] = WordGap;
        }
        out -= 1;  // the last word's separator is the line break
        for (std::size_t i = 0; i < LineBreak.size(); ++i) out[i] = LineBreak[i];
        pendingLength += LineLength;
        count += WordsPerLine;
    }

    // Text between words, in its place among them.
    void appendPiece(std::u16string_view piece) {
        flush();
        text += piece;
    }

    // The count of words within the line starts again, as after a line of its own.
    void restart() { count = 0; }

    void flush() {
        text.append(pending, pendingLength);
        pendingLength = 0;
        if (drain) drain();
    }

    static constexpr std::size_t WordsPerLine = 8;
    static constexpr char16_t WordGap = u' ';
    static constexpr std::u16string_view LineBreak = u"\r\n    ";
    static constexpr std::size_t LongestWordPiece = HexWordLength + LineBreak.size();
    static constexpr std::size_t LineLength = WordsPerLine * (HexWordLength + 1) - 1 + LineBreak.size();
    static constexpr std::size_t PendingCapacity = 4096;

    std::u16string& text;
    std::function<void()> drain;
    std::uint32_t count = 0;  // words since the run began or last restarted
    std::size_t pendingLength = 0;
    char16_t pending[PendingCapacity];
};

}  // namespace basic
