#include "job/conversion_job.h"

#include "callformat/join_call_formats.h"
#include "callformat/merge_call_format.h"
#include "callformat/source_text.h"
#include "job/error_codes.h"

std::int32_t ConversionJob::insertCallFormats() {
    const std::optional<std::u16string> source = callformat::loadSourceText(sourcePath, sourceBytes);
    if (!source) return SourceFileNotOpened;
    if (mode == BuildMode::Merge) {
        const std::optional<std::u16string> comment = callformat::findMergeCallFormat(*this, *source);
        if (comment && headerEnd <= outputText.size()) outputText.insert(headerEnd, *comment);
    } else if (mode == BuildMode::Join) {
        const std::optional<callformat::JoinCallFormats> comments = callformat::findJoinCallFormats(*this, *source);
        if (!comments) return SourceFileNotOpened;
        callformat::insertJoinCallFormats(outputText, joinEntries, *comments);
    }
    return 0;
}
