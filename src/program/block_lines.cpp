#include "program/block_lines.h"

#include <algorithm>

namespace program {
namespace {

constexpr std::string_view CSubWord = "CSUB";
constexpr std::string_view CFunctionWord = "CFUNCTION";
constexpr std::string_view EndWord = "END";
constexpr std::string_view NameStops = " \t(,'";
constexpr char CommentMark = '\'';

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameLetters(char a, char b) { return asciiUpper(a) == asciiUpper(b); }

std::string_view skipBlanks(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    return text.substr(static_cast<std::size_t>(first - text.begin()));
}

// The text after a leading word, when the text begins with it; the word is matched
// without regard to case.
std::optional<std::string_view> afterWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size() || !sameName(text.substr(0, word.size()), word)) return std::nullopt;
    return text.substr(word.size());
}

// The text after a word that must be followed by at least one blank, with the blanks skipped.
std::optional<std::string_view> afterWordAndBlanks(std::string_view text, std::string_view word) {
    const std::optional<std::string_view> rest = afterWord(text, word);
    if (!rest || rest->empty() || !isBlank(rest->front())) return std::nullopt;
    return skipBlanks(*rest);
}

}  // namespace

std::string_view keywordText(BlockKeyword keyword) {
    return keyword == BlockKeyword::CFunction ? CFunctionWord : CSubWord;
}

bool sameName(std::string_view first, std::string_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), sameLetters);
}

std::optional<BlockHeader> readHeader(std::string_view line) {
    const std::string_view start = skipBlanks(line);
    for (const BlockKeyword keyword : {BlockKeyword::CSub, BlockKeyword::CFunction}) {
        const std::optional<std::string_view> rest = afterWordAndBlanks(start, keywordText(keyword));
        if (!rest) continue;
        const std::string_view name = rest->substr(0, rest->find_first_of(NameStops));
        if (name.empty()) return std::nullopt;
        return BlockHeader{keyword, name};
    }
    return std::nullopt;
}

bool isEndLine(std::string_view line, BlockKeyword keyword) {
    const std::optional<std::string_view> afterEnd = afterWordAndBlanks(skipBlanks(line), EndWord);
    if (!afterEnd) return false;
    const std::optional<std::string_view> rest = afterWord(*afterEnd, keywordText(keyword));
    if (!rest) return false;
    const std::string_view tail = skipBlanks(*rest);
    return tail.empty() || tail.front() == CommentMark;
}

}  // namespace program
