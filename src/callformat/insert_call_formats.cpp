#include "console/conversion_job.h"

#include "callformat/join_call_formats.h"
#include "callformat/merge_call_format.h"
#include "callformat/source_text.h"
#include "console/error_codes.h"

std::int32_t ConversionJob::insertCallFormats() {
    const std::optional<std::u16string> source = loadSourceText(sourcePath, sourceBytes);
    if (!source) return SourceFileNotOpened;
    if (mode == BuildMode::Merge) {
        const std::optional<std::u16string> comment = findMergeCallFormat(*this, *source);
        if (comment && headerEnd <= outputText.size()) outputText.insert(headerEnd, *comment);
    } else if (mode == BuildMode::Join) {
        const std::optional<JoinCallFormats> comments = findJoinCallFormats(*this, *source);
        if (!comments) return SourceFileNotOpened;
        insertJoinCallFormats(outputText, joinEntries, *comments);
    }
    return 0;
}
