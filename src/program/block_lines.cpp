#include "program/block_lines.h"

#include <algorithm>
#include <array>

namespace program {
namespace {

constexpr std::string_view CSubWord = "CSUB";
constexpr std::string_view CFunctionWord = "CFUNCTION";
constexpr std::string_view EndWord = "END";
constexpr std::string_view RemWord = "REM";
constexpr std::string_view NameStops = " \t(,'";
constexpr char CommentMark = '\'';
constexpr char StatementSeparator = ':';
constexpr char StringQuote = '"';
constexpr std::size_t MostHexDigits = 8;
constexpr unsigned HexBase = 16;
constexpr unsigned DecimalDigits = 10;

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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

// What may follow the keyword of an END line: nothing, a ' comment, a REM, or a further
// statement after ':', as a person ends a block ("END CSUB ' Demo", "END CSUB REM Demo").
bool endsStatement(std::string_view rest) {
    if (rest.empty() || rest.front() == CommentMark || rest.front() == StatementSeparator) return true;
    const std::string_view tail = skipBlanks(rest);
    if (tail.size() == rest.size()) return false;
    if (tail.empty() || tail.front() == CommentMark || tail.front() == StatementSeparator) return true;
    const std::optional<std::string_view> afterRem = afterWord(tail, RemWord);
    return afterRem && (afterRem->empty() || isBlank(afterRem->front()));
}

// The value of every byte as a hexadecimal digit, NotHexDigit for the others: a program's
// bodies are most of its bytes, and each is looked at once or twice per run.
constexpr std::uint8_t NotHexDigit = 0xFF;

constexpr std::array<std::uint8_t, 256> makeHexDigitValues() {
    std::array<std::uint8_t, 256> values{};
    for (std::size_t byte = 0; byte < values.size(); ++byte) {
        const char c = static_cast<char>(byte);
        const char upper = asciiUpper(c);
        if (c >= '0' && c <= '9') {
            values[byte] = static_cast<std::uint8_t>(c - '0');
        } else if (upper >= 'A' && upper <= 'F') {
            values[byte] = static_cast<std::uint8_t>(upper - 'A' + DecimalDigits);
        } else {
            values[byte] = NotHexDigit;
        }
    }
    return values;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isRem(std::string_view statement) {
    const std::optional<std::string_view> rest = afterWord(statement, RemWord);
    return rest && (rest->empty() || isBlank(rest->front()));
}

// The header of a statement after a ':' of the line, outside strings and before a comment.
std::optional<BlockHeader> headerAfterSeparator(std::string_view line) {
    if (isRem(line)) return std::nullopt;
    bool inString = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == StringQuote) inString = !inString;
        if (inString || line[at] == StringQuote) continue;
        if (line[at] == CommentMark) return std::nullopt;
        if (line[at] != StatementSeparator) continue;
        const std::string_view statement = skipBlanks(line.substr(at + 1));
        if (isRem(statement)) return std::nullopt;
        if (const std::optional<BlockHeader> header = readHeader(statement)) return header;
    }
    return std::nullopt;
}

constexpr std::array<std::uint8_t, 256> HexDigitValues = makeHexDigitValues();

std::uint8_t hexDigitValue(char c) { return HexDigitValues[static_cast<unsigned char>(c)]; }

}  // namespace

std::optional<HiddenHeader> readHiddenHeader(std::string_view line) {
    const std::string_view start = skipBlanks(line);
    const auto numberEnd = std::find_if_not(start.begin(), start.end(), isDigit);
    const std::string_view number = start.substr(0, static_cast<std::size_t>(numberEnd - start.begin()));
    const std::string_view statements = skipBlanks(start.substr(number.size()));
    if (!number.empty()) {
        if (const std::optional<BlockHeader> header = readHeader(statements)) return HiddenHeader{*header, number};
    }
    if (const std::optional<BlockHeader> header = headerAfterSeparator(statements)) return HiddenHeader{*header, {}};
    return std::nullopt;
}

std::optional<std::uint32_t> hexWordValue(std::string_view word) {
    if (word.empty() || word.size() > MostHexDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : word) {
        const std::uint8_t digit = hexDigitValue(c);
        if (digit == NotHexDigit) return std::nullopt;
        value = value * HexBase + digit;
    }
    return value;
}

// Words of one to eight hex digits between blanks: every other byte is a digit, and no run of
// digits is longer than a word. Bodies are most of a program, so the bytes before the comment
// are looked at without a branch on each: a line that fails is rare, and is read to its end.
bool isBodyLine(std::string_view line) {
    const std::string_view words = line.substr(0, line.find(CommentMark));
    std::size_t digits = 0;
    bool allFit = true;
    for (const char c : words) {
        const bool digit = hexDigitValue(c) != NotHexDigit;
        digits = digit ? digits + 1 : 0;
        allFit &= (digit || isBlank(c)) && digits <= MostHexDigits;
    }
    return allFit;
}

bool beginsWithEnd(std::string_view line) { return afterWordAndBlanks(skipBlanks(line), EndWord).has_value(); }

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
    return rest && endsStatement(*rest);
}

}  // namespace program
