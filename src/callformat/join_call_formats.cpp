/*
 * Finds a comment for each JOIN function and puts the comments into the text. Comments and entries
 * are paired by index, so a function without a declaration keeps an empty place, and the comments
 * must be at least as many as the entries. The scans share inBlockComment, which outlives the
 * call, so the order of the names can affect what is found.
 */
#include "callformat/join_call_formats.h"

#include <algorithm>

#include "callformat/call_format_comment.h"
#include "callformat/join_source.h"
#include "callformat/strip_comments.h"

namespace callformat {

namespace {

// Equal offsets count as rising; their comments then stand in entry order.
bool offsetsRise(const std::vector<JoinEntry>& entries) {
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const JoinEntry& a, const JoinEntry& b) { return a.insertOffset < b.insertOffset; });
}

// Rising offsets put every comment after the ones inserted before it, so the text can be
// built once from the original pieces and the comments.
std::u16string withCommentsAtRisingOffsets(const std::u16string& text, const std::vector<JoinEntry>& entries,
                                           const std::vector<std::optional<std::u16string>>& comments) {
    std::size_t added = 0;
    for (const auto& comment : comments) added += comment ? comment->size() : 0;
    std::u16string result;
    result.reserve(text.size() + added);
    std::size_t copied = 0;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const std::size_t offset = entries[entry].insertOffset;
        if (!comments[entry] || offset > text.size()) continue;
        // With "abcd", "X" at 1 and "Y" at 3 this builds "aXbcYd"; offset - copied cannot
        // underflow because the offsets rise.
        result.append(text, copied, offset - copied);
        result += *comments[entry];
        copied = offset;
    }
    result.append(text, copied, std::u16string::npos);
    return result;
}

void insertOneByOne(std::u16string& text, const std::vector<JoinEntry>& entries,
                    const std::vector<std::optional<std::u16string>>& comments) {
    std::size_t shift = 0;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (!comments[entry]) continue;
        // The shift counts each earlier inserted comment wherever it stands: offsets 5 and 2 with
        // a first comment of 3 characters give positions 5 and 5.
        const std::size_t position = entries[entry].insertOffset + shift;
        if (position > text.size()) continue;
        text.insert(position, *comments[entry]);
        shift += comments[entry]->size();
    }
}

}  // namespace

std::optional<JoinCallFormats> findJoinCallFormats(const ConversionJob& job, const std::vector<std::u16string>& names,
                                                   std::u16string_view source) {
    JoinSource lines(source, names);
    // A source of 10000 characters and 3 names may gather 4 * 10000 + 1024 * 3 = 43072 characters.
    const std::size_t mostGathered =
        MostGatheredCharactersPerSourceCharacter * source.size() + GatheredCharactersPerEntry * names.size();
    std::size_t gathered = 0;
    JoinCallFormats comments;
    comments.reserve(names.size());
    for (const std::u16string& name : names) {
        JoinSource::Scan scan = lines.scan(name, inBlockComment);
        inBlockComment = scan.commentOpenAfter;
        if (scan.declaration) {
            gathered += scan.declaration->size();
            // Checked before the comment is built; reaching the bound exactly is still allowed.
            if (gathered > mostGathered) return std::nullopt;
        }
        comments.push_back(scan.declaration ? std::optional(callFormatComment(job, *scan.declaration, name))
                                            : std::nullopt);
    }
    return comments;
}

void insertJoinCallFormats(std::u16string& text, const std::vector<JoinEntry>& entries,
                           const JoinCallFormats& comments) {
    if (offsetsRise(entries)) {
        text = withCommentsAtRisingOffsets(text, entries, comments);
    } else {
        insertOneByOne(text, entries, comments);
    }
}

}  // namespace callformat
