#include <algorithm>
#include <string_view>
#include <vector>

#include "basic/block_keywords.h"
#include "basic/data_words.h"
#include "basic/date_text.h"
#include "basic/output_bounds.h"
#include "basic/output_estimate.h"
#include "basic/output_file.h"
#include "basic/output_name.h"
#include "basic/output_pieces.h"
#include "basic/text_pieces.h"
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
// step would copy it again and again. A text that leaves in pieces holds a piece and the
// longest run of words that comes in one go.
void startOutputText(ConversionJob& job, std::uint64_t elfLength) {
    job.outputText.clear();
    const std::size_t whole = basic::estimatedOutputLength(job, elfLength);
    const std::size_t held = basic::writesInPieces(job) ? std::min(whole, 2 * basic::PieceCharacters) : whole;
    job.outputText.reserve(std::max(LeastOutputCapacity, held));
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
        basic::drainPieces(job);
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

// The comments of a text in pieces are found before its blocks; the MERGE one goes where the
// whole text gets it, after the header line.
void findCallFormatsFirst(ConversionJob& job) {
    if (!basic::usesCallFormats(job.sourcePath)) return;
    job.findCallFormats(job.mode == BuildMode::Join ? basic::joinBlockNames(job) : std::vector<std::u16string>{});
}

void insertMergeComment(ConversionJob& job) {
    if (!job.pieces.mergeComment || job.headerEnd > job.outputText.size()) return;
    job.outputText.insert(job.headerEnd, *job.pieces.mergeComment);
    job.pieces.inserted += job.pieces.mergeComment->size();
}

// startPieces: the pieces go to the output file from now on, or the text is kept whole after
// all (the output is no regular file), or BasicFileNotCreated.
constexpr std::int32_t PiecesStarted = 0;
constexpr std::int32_t KeptWhole = 1;

std::int32_t startPieces(ConversionJob& job, basic::PieceFile& file) {
    job.outputPath = basic::plannedOutputPath(job);
    const basic::PieceFileOpening opening = basic::openPieceFile(job.outputPath, file);
    if (opening == basic::PieceFileOpening::NotCreated) return BasicFileNotCreated;
    if (opening == basic::PieceFileOpening::WholeOnly) return KeptWhole;
    job.pieces.write = [&file](std::u16string_view piece) { return file.write(piece); };
    job.pieces.writeBytes = [&file](std::string_view bytes) { return file.writeBytes(bytes); };
    findCallFormatsFirst(job);
    if (job.mode == BuildMode::Merge) insertMergeComment(job);
    basic::drainPieces(job);
    return PiecesStarted;
}

std::int32_t finishPieces(ConversionJob& job, basic::PieceFile& file) {
    const bool written = basic::finishPieces(job);
    job.pieces.write = nullptr;
    job.pieces.writeBytes = nullptr;
    return basic::finishPieceFile(file, written, job.pieces.written);
}

std::int32_t deliver(ConversionJob& job) {
    if (job.delivery.toJobOnly) return basic::measureOutputText(job.outputText);
    if (job.delivery.toClipboard) platform::copyToClipboard(job.outputText);
    job.outputPath = basic::plannedOutputPath(job);
    if (job.delivery.toStandardOutput) return basic::writeToStandardOutput(job.outputText);
    return basic::writeOutputFile(job.outputPath, job.outputText);
}

std::int32_t generateOpened(ConversionJob& job) {
    const std::int32_t listed = job.buildFunctionList();
    if (listed < 0) return listed;
    // A stream that has failed gets its own refusal below, and needs no room for a text.
    const bool readable = job.elfStream.is_open() && job.elfStream.in.good();
    const std::uint64_t elfLength = readable ? elf::fileLength(job.elfStream.in) : 0;
    if (readable) {
        const std::int32_t bounded = basic::checkOutputBounds(job, elfLength);
        if (bounded < 0) return bounded;
    }

    startOutputText(job, elfLength);
    const std::int32_t header = appendHeaderLine(job);
    if (header < 0) return header;
    if (job.mode == BuildMode::Merge) appendMergeHeaderLine(job);
    // A stream that failed while the names were read would turn the whole body into zeros.
    if (!job.elfStream.is_open() || !job.elfStream.in.good()) return ElfOpenFailed;
    basic::PieceFile file;
    bool inPieces = basic::writesInPieces(job);
    if (inPieces) {
        const std::int32_t started = startPieces(job, file);
        if (started < 0) return started;
        inPieces = started == PiecesStarted;
    }
    appendBody(job);
    basic::appendDataWords(job);
    job.elfStream.close();
    appendEnd(job);
    if (inPieces) return finishPieces(job, file);
    if (basic::usesCallFormats(job.sourcePath)) job.insertCallFormats();
    return deliver(job);
}

}  // namespace

// A conversion that stops early closes the stream as well, so that bytes lent to it are the
// job's again for whatever reads them next.
std::int32_t ConversionJob::generate() {
    const std::int32_t result = generateOpened(*this);
    if (elfStream.is_open()) elfStream.close();
    return result;
}
