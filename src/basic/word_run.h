#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "records/hex_word.h"

// Words written eight to a line: each word is followed by a blank, the eighth of a line by a
// line end and the indent of the next line, so a run always leaves the text on an indented line.
//
// A large .text makes millions of words, and appending each to the text on its own costs more
// than formatting it; so the run gathers its words, as bytes, in a buffer of its own and hands
// them on in large pieces. The run's handOn may take the bytes (straight to a file, say), text
// before them included; otherwise they join the text. The text is complete once the run has been
// flushed or has ended: while a run lives, other text goes in through appendPiece, never
// straight into the text.
namespace basic {

struct WordRun {
    // Takes the bytes of the words and says so, or leaves them to the text.
    using HandOn = std::function<bool(std::string_view)>;

    explicit WordRun(std::u16string& text, HandOn handOn = {}) : text(text), handOn(std::move(handOn)) {}
    WordRun(const WordRun&) = delete;
    WordRun& operator=(const WordRun&) = delete;
    ~WordRun() { flush(); }

    void append(std::uint32_t word) {
        if (pendingLength + LongestWordPiece > PendingCapacity) flush();
        char* out = pending + pendingLength;
        writeHexWordBytes(out, word);
        ++count;
        if (count % WordsPerLine == 0) {
            std::memcpy(out + HexWordLength, LineBreak.data(), LineBreak.size());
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
        char* out = pending + pendingLength;
        for (std::size_t index = 0; index < WordsPerLine; ++index, out += HexWordLength + 1) {
            writeHexWordBytes(out, words[index]);
            out[HexWordLength] = WordGap;
        }
        out -= 1;  // the last word's separator is the line break
        std::memcpy(out, LineBreak.data(), LineBreak.size());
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
        if (pendingLength == 0) return;
        const std::string_view bytes(pending, pendingLength);
        pendingLength = 0;
        if (handOn && handOn(bytes)) return;
        const std::size_t at = text.size();
        text.resize(at + bytes.size());
        for (std::size_t index = 0; index < bytes.size(); ++index) text[at + index] = static_cast<unsigned char>(bytes[index]);
    }

    static constexpr std::size_t WordsPerLine = 8;
    static constexpr char WordGap = ' ';
    static constexpr std::string_view LineBreak = "\r\n    ";
    static constexpr std::size_t LongestWordPiece = HexWordLength + LineBreak.size();
    static constexpr std::size_t LineLength = WordsPerLine * (HexWordLength + 1) - 1 + LineBreak.size();
    static constexpr std::size_t PendingCapacity = 64 * 1024;

    std::u16string& text;
    HandOn handOn;
    std::uint32_t count = 0;  // words since the run began or last restarted
    std::size_t pendingLength = 0;
    char pending[PendingCapacity];
};

}  // namespace basic
