#include <algorithm>
#include <string_view>

#include "basic/block_keywords.h"
#include "basic/data_words.h"
#include "basic/date_text.h"
#include "basic/output_bounds.h"
#include "basic/output_estimate.h"
#include "basic/output_file.h"
#include "basic/output_name.h"
#include "basic/output_pieces.h"
#include "job/conversion_job.h"
#include "job/error_codes.h"
#include "elf/elf_file.h"
#include "platform/clipboard.h"
#include "platform/local_time.h"

namespace {

constexpr std::size_t LeastOutputCapacity = 10000;
constexpr std::u16string_view HeaderStart = u"'File ";
constexpr std::u16string_view HeaderWritten = u" Written ";
constexpr std::u16string_view MainName = u"main";

// The text is reserved once for all it will hold: growing a text of tens of megabytes step by
// step would copy it again and again.
void startOutputText(ConversionJob& job, std::uint64_t elfLength) {
    job.outputText.clear();
    job.outputText.reserve(std::max(LeastOutputCapacity, basic::estimatedOutputLength(job, elfLength)));
}

// "'File <name> Written <date>" and a blank line; 0, or the code of a clock that fails.
std::int32_t appendHeaderLine(ConversionJob& job) {
    job.outputText += HeaderStart;
    job.outputName = basic::outputNameFor(job.elfPath);
    job.wordCounter = 0;
    job.outputText += job.outputName;
    job.outputText += HeaderWritten;
    const std::optional<platform::CalendarTime> now = platform::currentLocalTime();
    if (!now) return LocalTimeFailed;
    const std::optional<std::u16string> date = basic::asctimeText(*now);
    if (!date) return TimeTextFailed;
    job.outputText += *date;
    job.outputText += basic::LineEnd;
    job.headerEnd = static_cast<std::uint32_t>(job.outputText.size());
    job.outputText += basic::LineEnd;
    return 0;
}

void appendMergeHeaderLine(ConversionJob& job) {
    job.outputText += basic::blockKeyword(job.platform, job.routineKind);
    job.outputText += job.mergeName;
    job.outputText += basic::LineEnd;
}

// main is the entry point of the MERGE layout; as a JOIN block of its own it has no caller.
void appendJoinBlocks(ConversionJob& job) {
    for (std::size_t entry = 0; entry < job.functions.size(); ++entry) {
        if (job.functions[entry].name != MainName) job.emitJoinBlock(job.platform, entry);
    }
}

void appendBody(ConversionJob& job) {
    if (job.mode == BuildMode::Merge) job.emitMergeBody();
    if (job.mode == BuildMode::Join) appendJoinBlocks(job);
}

void appendEnd(ConversionJob& job) {
    job.outputText += basic::LineEnd;
    if (job.mode == BuildMode::Merge) job.outputText += basic::blockEndLine(job.platform, job.routineKind);
}

std::int32_t deliver(ConversionJob& job) {
    if (job.delivery.toJobOnly) return basic::measureOutputText(job.outputText);
    if (job.delivery.toClipboard) platform::copyToClipboard(job.outputText);
    job.outputPath = basic::plannedOutputPath(job);
    if (job.delivery.toStandardOutput) return basic::writeToStandardOutput(job.outputText);
    return basic::writeOutputFile(job.outputPath, job.outputText);
}

}  // namespace

std::int32_t ConversionJob::generate() {
    const std::int32_t listed = buildFunctionList();
    if (listed < 0) return listed;
    // A stream that has failed gets its own refusal below, and needs no room for a text.
    const bool readable = elfStream.is_open() && elfStream.in.good();
    const std::uint64_t elfLength = readable ? elf::fileLength(elfStream.in) : 0;
    if (readable) {
        const std::int32_t bounded = basic::checkOutputBounds(*this, elfLength);
        if (bounded < 0) return bounded;
    }

    startOutputText(*this, elfLength);
    const std::int32_t header = appendHeaderLine(*this);
    if (header < 0) return header;
    if (mode == BuildMode::Merge) appendMergeHeaderLine(*this);
    // A stream that failed while the names were read would turn the whole body into zeros.
    if (!elfStream.is_open() || !elfStream.in.good()) return ElfOpenFailed;
    appendBody(*this);
    basic::appendDataWords(*this);
    elfStream.close();
    appendEnd(*this);
    if (basic::usesCallFormats(sourcePath)) insertCallFormats();
    return deliver(*this);
}
