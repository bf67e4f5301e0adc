#include "program/block_words.h"

#include <optional>

namespace program {
namespace {

constexpr char CommentMark = '\'';

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// The words of one line, up to its ' comment, one after another.
struct LineWords {
    const char* at;
    const char* end;

    explicit LineWords(std::string_view line) {
        line = line.substr(0, line.find(CommentMark));
        at = line.data();
        end = at + line.size();
    }

    // The next word, or an empty view once the line holds no more.
    std::string_view next() {
        while (at != end && isSeparator(*at)) ++at;
        const char* const start = at;
        while (at != end && !isSeparator(*at)) ++at;
        return std::string_view(start, static_cast<std::size_t>(at - start));
    }
};

void addWords(std::string_view line, std::size_t index, std::vector<BodyWord>& words) {
    LineWords lineWords(line);
    for (std::string_view text = lineWords.next(); !text.empty(); text = lineWords.next()) {
        words.push_back({text, hexWordValue(text), index});
    }
}

// The words of a block's body one at a time: two bodies are compared only as far as their
// first difference, which in a stale block usually comes early.
struct BodyCursor {
    const ProgramReading& reading;
    std::size_t line;
    std::size_t endLine;
    LineWords words{std::string_view()};

    BodyCursor(const ProgramReading& reading, const ProgramBlock& block)
        : reading(reading), line(block.headerLine), endLine(block.endLine) {}

    std::optional<BodyWord> next() {
        for (;;) {
            if (const std::string_view text = words.next(); !text.empty()) return BodyWord{text, hexWordValue(text), line};
            if (line + 1 >= endLine) return std::nullopt;
            words = LineWords(reading.lineText(++line));
        }
    }
};

std::optional<std::string> textOf(const std::optional<BodyWord>& word) {
    if (word) return std::string(word->text);
    return std::nullopt;
}

}  // namespace

std::vector<BodyWord> bodyWords(const ProgramReading& reading, const ProgramBlock& block) {
    std::vector<BodyWord> words;
    for (std::size_t line = block.headerLine + 1; line < block.endLine; ++line) {
        addWords(reading.lineText(line), line, words);
    }
    return words;
}

std::optional<WordDifference> firstDifference(const ProgramReading& foundReading, const ProgramBlock& found,
                                              const ProgramReading& expectedReading, const ProgramBlock& expected) {
    BodyCursor foundWords(foundReading, found);
    BodyCursor expectedWords(expectedReading, expected);
    for (std::size_t index = 0;; ++index) {
        const std::optional<BodyWord> foundWord = foundWords.next();
        const std::optional<BodyWord> expectedWord = expectedWords.next();
        if (!foundWord && !expectedWord) return std::nullopt;
        if (foundWord && expectedWord && foundWord->sameWord(*expectedWord)) continue;
        const std::optional<std::size_t> foundLine = foundWord ? std::optional<std::size_t>(foundWord->line) : std::nullopt;
        return WordDifference{index, textOf(foundWord), foundLine, textOf(expectedWord)};
    }
}

}  // namespace program
