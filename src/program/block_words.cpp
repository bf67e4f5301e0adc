#include "program/block_words.h"

#include <algorithm>

namespace program {
namespace {

constexpr char CommentMark = '\'';

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

void addWords(std::string_view line, std::size_t index, std::vector<BodyWord>& words) {
    line = line.substr(0, line.find(CommentMark));
    const char* at = line.data();
    const char* const end = at + line.size();
    while (true) {
        while (at != end && isSeparator(*at)) ++at;
        if (at == end) return;
        const char* const start = at;
        while (at != end && !isSeparator(*at)) ++at;
        const std::string_view text(start, static_cast<std::size_t>(at - start));
        words.push_back({text, hexWordValue(text), index});
    }
}

std::optional<std::string> wordAt(const std::vector<BodyWord>& words, std::size_t index) {
    if (index < words.size()) return std::string(words[index].text);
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

std::optional<WordDifference> firstDifference(const std::vector<BodyWord>& found, const std::vector<BodyWord>& expected) {
    const std::size_t longest = std::max(found.size(), expected.size());
    for (std::size_t index = 0; index < longest; ++index) {
        if (index < found.size() && index < expected.size() && found[index].sameWord(expected[index])) continue;
        const std::optional<std::size_t> foundLine =
            index < found.size() ? std::optional<std::size_t>(found[index].line) : std::nullopt;
        return WordDifference{index, wordAt(found, index), foundLine, wordAt(expected, index)};
    }
    return std::nullopt;
}

}  // namespace program
