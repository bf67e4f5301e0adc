#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace callformat {

// The source as the scans of a JOIN conversion meet it. Each function's scan rewinds to the
// first line and reads, and gathers, with the same limit, so every scan meets the same reads
// in the same order: they are made once. What a read cleans to depends only on its text and on
// whether a block comment is open before it, so the reads are cleaned at most once for each of
// the two states, and each scan follows the cleaned reads of the state it starts in. Where
// each function's name first stands in them is found for all names in one pass.
struct JoinSource {
    JoinSource(std::u16string_view source, const std::vector<std::u16string>& names);

    // One read of a rewound source: where its characters stand, and the stream's states after it.
    struct Read {
        std::size_t start = 0;
        std::size_t length = 0;
        bool failed = false;
        bool endOfFile = false;
    };

    // The reads cleaned in order from one start state, each followed by a line feed (which no
    // read holds, so no name without one is found across two reads), also as bytes for the
    // name searches (a source read from a file holds only characters up to U+00FF).
    struct CleanedReads {
        std::u16string text;
        std::string bytes;
        std::vector<std::size_t> starts;  // one per read, and the end
        std::vector<char> commentOpenAfter;
        std::vector<std::size_t> firstNameAt;  // by name index, in bytes

        std::u16string_view line(std::size_t read) const {
            return std::u16string_view(text).substr(starts[read], starts[read + 1] - starts[read] - 1);
        }
    };

    // What one function's scan finds, starting with the given comment state.
    struct Scan {
        std::optional<std::u16string> declaration;
        bool commentOpenAfter = false;
    };

    std::u16string_view source;
    // Up to and with the first read that fails or meets the end: no scan reads further.
    std::vector<Read> reads;
    // The names that a read can hold, as bytes, and where each name's bytes are.
    std::vector<std::string> searchableNames;
    std::unordered_map<std::u16string, std::size_t> nameIndex;
    std::array<std::optional<CleanedReads>, 2> cleaned;

    const CleanedReads& cleanedFrom(bool commentOpen);
    Scan scan(const std::u16string& name, bool commentOpen);
};

}  // namespace callformat
