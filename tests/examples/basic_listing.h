#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A written BASIC file read back as its blocks and words, so that the words can be compared with
// the section contents one by one. Only the structure is read here; the exact layout of blanks and
// line ends is what the expected files pin down.

inline constexpr std::size_t NoMarker = static_cast<std::size_t>(-1);

struct MergeListing {
    std::string blockHeader;  // keyword and block name
    std::uint32_t offsetWord = 0;
    std::vector<std::uint32_t> words;  // after the offset word: the .text words, then the .rodata words
    std::size_t markerBefore = NoMarker;  // index in words of the word after the "'main" line
    std::string endLine;
};

struct JoinBlock {
    std::string keyword;
    std::string name;
    std::uint32_t headerWord = 0xFFFFFFFF;
    std::vector<std::uint32_t> words;
    std::string endLine;
};

// The lines of the text, split at CR LF.
std::vector<std::string> linesOf(const std::string& text);

MergeListing readMerge(const std::string& text);
std::vector<JoinBlock> readJoin(const std::string& text);
