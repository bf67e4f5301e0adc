/*
 * Loads the source and fetches the comments for the job's mode, one for MERGE or one per block for
 * JOIN; insertCallFormats puts them into outputText, findCallFormats stores them in pieces. Both
 * return 0 even when no declaration was found, and SourceFileNotOpened when the source cannot be
 * loaded or the JOIN gathering exceeds its bound.
 */
#include "job/conversion_job.h"

#include "callformat/join_call_formats.h"
#include "callformat/merge_call_format.h"
#include "callformat/source_text.h"
#include "job/error_codes.h"

namespace {

// Keeps the order of the entries, as comments are matched to them by index.
std::vector<std::u16string> namesOf(const std::vector<JoinEntry>& entries) {
    std::vector<std::u16string> names;
    names.reserve(entries.size());
    for (const JoinEntry& entry : entries) names.push_back(entry.name);
    return names;
}

}  // namespace

std::int32_t ConversionJob::insertCallFormats() {
    const std::optional<std::u16string> source = callformat::loadSourceText(sourcePath, sourceBytes);
    if (!source) return SourceFileNotOpened;
    if (mode == BuildMode::Merge) {
        const std::optional<std::u16string> comment = callformat::findMergeCallFormat(*this, *source);
        // An offset equal to the size appends; a larger one would make insert throw, so the
        // comment is dropped.
        if (comment && headerEnd <= outputText.size()) outputText.insert(headerEnd, *comment);
    } else if (mode == BuildMode::Join) {
        const std::optional<callformat::JoinCallFormats> comments =
            callformat::findJoinCallFormats(*this, namesOf(joinEntries), *source);
        // Nothing has been inserted yet, so outputText is left as it was.
        if (!comments) return SourceFileNotOpened;
        callformat::insertJoinCallFormats(outputText, joinEntries, *comments);
    }
    return 0;
}

std::int32_t ConversionJob::findCallFormats(const std::vector<std::u16string>& joinNames) {
    const std::optional<std::u16string> source = callformat::loadSourceText(sourcePath, sourceBytes);
    if (!source) return SourceFileNotOpened;
    if (mode == BuildMode::Merge) {
        pieces.mergeComment = callformat::findMergeCallFormat(*this, *source);
    } else if (mode == BuildMode::Join) {
        std::optional<callformat::JoinCallFormats> comments = callformat::findJoinCallFormats(*this, joinNames, *source);
        if (!comments) return SourceFileNotOpened;
        pieces.joinComments = std::move(*comments);
    }
    return 0;
}
