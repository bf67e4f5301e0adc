#include "callformat/join_source.h"

#include <algorithm>
#include <functional>

#include "callformat/first_occurrences.h"
#include "callformat/no_arg_definition.h"
#include "callformat/source_reader.h"
#include "callformat/strip_comments.h"

namespace callformat {

namespace {

constexpr char16_t ReadSeparator = u'\n';
constexpr char16_t HighestSourceCharacter = 0xFF;
constexpr auto NotFound = std::string::npos;

// The name as bytes, or nothing when no read can hold it.
std::optional<std::string> searchableName(const std::u16string& name) {
    std::string bytes;
    bytes.reserve(name.size());
    for (char16_t unit : name) {
        if (unit > HighestSourceCharacter || unit == ReadSeparator) return std::nullopt;
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

std::size_t readHolding(const JoinSource::CleanedReads& reads, std::size_t at) {
    return static_cast<std::size_t>(std::upper_bound(reads.starts.begin(), reads.starts.end(), at) -
                                    reads.starts.begin()) - 1;
}

// The first read that holds the name and is not a no-argument definition of it: the read
// whose cleaned line decides the scan. The first place of the name is known; only after a
// no-argument definition is the rest of the reads searched again.
std::optional<std::size_t> decidingRead(const JoinSource::CleanedReads& reads, const std::string& needle,
                                        std::size_t firstAt, const std::u16string& name) {
    const std::boyer_moore_searcher searcher(needle.begin(), needle.end());
    std::size_t at = firstAt;
    for (;;) {
        if (at >= reads.bytes.size()) return std::nullopt;
        std::size_t from = 0;
        // The bytes stand for characters up to U+00FF only; a text that holds others is
        // confirmed in its own characters.
        if (std::u16string_view(reads.text).substr(at, name.size()) != name) {
            from = at + 1;
        } else {
            const std::size_t read = readHolding(reads, at);
            if (!isNoArgDefinition(reads.line(read), name)) return read;
            from = reads.starts[read + 1];
        }
        const auto found = searcher(reads.bytes.begin() + static_cast<std::ptrdiff_t>(from), reads.bytes.end()).first;
        at = static_cast<std::size_t>(found - reads.bytes.begin());
    }
}

}  // namespace

JoinSource::JoinSource(std::u16string_view source, const std::vector<std::u16string>& names) : source(source) {
    SourceReader reader(source);
    for (;;) {
        const std::size_t start = reader.position;
        const std::size_t length = reader.readLine(JoinScanLineLimit).size();
        reads.push_back({start, length, reader.failed, reader.endOfFile});
        if (reader.failed || reader.endOfFile) break;
    }
    for (const std::u16string& name : names) {
        if (nameIndex.count(name)) continue;
        std::optional<std::string> bytes = searchableName(name);
        if (!bytes) continue;
        nameIndex.emplace(name, searchableNames.size());
        searchableNames.push_back(std::move(*bytes));
    }
}

const JoinSource::CleanedReads& JoinSource::cleanedFrom(bool commentOpen) {
    std::optional<CleanedReads>& slot = cleaned[commentOpen ? 1 : 0];
    if (slot) return *slot;
    CleanedReads& result = slot.emplace();
    result.starts.reserve(reads.size() + 1);
    result.commentOpenAfter.reserve(reads.size());
    bool open = commentOpen;
    for (const Read& read : reads) {
        result.starts.push_back(result.text.size());
        result.text += cleanLine(source.substr(read.start, read.length), open);
        result.text.push_back(ReadSeparator);
        result.commentOpenAfter.push_back(open ? 1 : 0);
    }
    result.starts.push_back(result.text.size());
    result.bytes.reserve(result.text.size());
    for (char16_t unit : result.text) result.bytes.push_back(static_cast<char>(unit));
    result.firstNameAt = firstOccurrences(searchableNames, result.bytes);
    return result;
}

JoinSource::Scan JoinSource::scan(const std::u16string& name, bool commentOpen) {
    const CleanedReads& lines = cleanedFrom(commentOpen);
    const auto index = nameIndex.find(name);
    const std::optional<std::size_t> found =
        index == nameIndex.end()
            ? std::nullopt
            : decidingRead(lines, searchableNames[index->second], lines.firstNameAt[index->second], name);
    if (!found) return {std::nullopt, lines.commentOpenAfter.back() != 0};
    // The gathering goes on over the following reads, as long as the stream is neither at its
    // end nor failed and no ")" has been seen. A gathering read on a failed stream would store
    // nothing and change nothing.
    std::size_t last = *found;
    std::u16string declaration(lines.line(last));
    std::size_t unchecked = 0;
    while (!reads[last].failed && !reads[last].endOfFile && declaration.find(u')', unchecked) == NotFound) {
        unchecked = declaration.size();
        ++last;
        declaration += lines.line(last);
    }
    return {std::move(declaration), lines.commentOpenAfter[last] != 0};
}

}  // namespace callformat
