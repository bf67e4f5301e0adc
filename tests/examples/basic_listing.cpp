/*
 * Reads the text of a written BASIC file back into block headers, data words and end lines. Both
 * readers split the text with linesOf, skip the two lines at its head and turn the rest into words
 * with wordsOf, which gives nothing for a line that is not purely words. readMerge expects one
 * block at fixed positions, while readJoin walks through any number of them with an
 * inside-or-outside flag.
 */
#include "examples/basic_listing.h"

#include <sstream>

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr const char* MainMarker = "'main";
constexpr const char* EndPrefix = "END ";
// The header comment line and the blank line after it.
constexpr std::size_t FirstBlockLine = 2;

std::vector<std::string> tokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Exactly eight digits, with upper-case letters only: "0000BF00" is a word, "0000bf00" is not.
// This also means the conversion in wordsOf cannot fail or exceed 32 bits.
bool isWord(const std::string& token) {
    if (token.size() != 8) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// The words of a line; a line that holds anything but words gives none.
std::vector<std::uint32_t> wordsOf(const std::string& line) {
    std::vector<std::uint32_t> words;
    for (const std::string& token : tokensOf(line)) {
        if (!isWord(token)) return {};
        words.push_back(static_cast<std::uint32_t>(std::stoul(token, nullptr, 16)));
    }
    return words;
}

void append(std::vector<std::uint32_t>& words, const std::vector<std::uint32_t>& more) {
    words.insert(words.end(), more.begin(), more.end());
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Steps over both characters of the line end.
    for (std::size_t end; (end = text.find(LineEnd, start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // What follows the last line end counts as a line, even when empty: "a\r\n" gives "a" and "".
    lines.push_back(text.substr(start));
    return lines;
}

MergeListing readMerge(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    MergeListing listing;
    // Five lines are the least: two at the head, the block header, the offset word and the end
    // line. A shorter text gives the listing with its defaults.
    if (lines.size() < FirstBlockLine + 3) return listing;
    listing.blockHeader = lines[FirstBlockLine];
    const std::vector<std::uint32_t> offset = wordsOf(lines[FirstBlockLine + 1]);
    if (offset.size() == 1) listing.offsetWord = offset.front();
    // Stops before the last line, which is kept as endLine.
    for (std::size_t line = FirstBlockLine + 2; line + 1 < lines.size(); ++line) {
        // Taken before the line is appended: after 6 words it stores 6, the index of the next one.
        // The marker line itself adds no words.
        if (tokensOf(lines[line]) == std::vector<std::string>{MainMarker}) listing.markerBefore = listing.words.size();
        append(listing.words, wordsOf(lines[line]));
    }
    listing.endLine = lines.back();
    return listing;
}

std::vector<JoinBlock> readJoin(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<JoinBlock> blocks;
    bool inBlock = false;
    for (std::size_t line = FirstBlockLine; line < lines.size(); ++line) {
        const std::vector<std::string> tokens = tokensOf(lines[line]);
        // Two tokens open a block only outside one; inside, a line with two words is data.
        if (!inBlock && tokens.size() == 2) {
            blocks.push_back({tokens[0], tokens[1], 0xFFFFFFFF, {}, ""});
            // A single word right after the header is taken as the header word, and its line is
            // skipped. Otherwise 0xFFFFFFFF stays and the line is read as data.
            if (line + 1 < lines.size() && wordsOf(lines[line + 1]).size() == 1) {
                blocks.back().headerWord = wordsOf(lines[++line]).front();
            }
            inBlock = true;
        } else if (inBlock && startsWith(lines[line], EndPrefix)) {
            blocks.back().endLine = lines[line];
            inBlock = false;
        } else if (inBlock) {
            append(blocks.back().words, wordsOf(lines[line]));
        }
    }
    return blocks;
}
