/*
 * Moves a job's text from outputText to the job's piece callbacks and keeps the counts that
 * offsets depend on. Text drained earlier remains only as a number in written, so lengths are that
 * number plus what outputText holds. A failure is sticky: later pieces are dropped, and
 * finishPieces reports it.
 */
#include "basic/text_pieces.h"

#include <string_view>

#include "job/conversion_job.h"

namespace basic {
namespace {

constexpr std::u16string_view MainName = u"main";

}  // namespace

bool writesInPieces(const ConversionJob& job) {
    const Delivery& delivery = job.delivery;
    return delivery.inPieces && !delivery.toJobOnly && !delivery.toClipboard && !delivery.toStandardOutput;
}

// The file gathers what it is handed into whole pieces of its own, so the text goes whole.
void drainPieces(ConversionJob& job) {
    if (!job.pieces.write || job.outputText.empty()) return;
    if (!job.pieces.failed && !job.pieces.write(job.outputText)) job.pieces.failed = true;
    // Counted even after a failure, so that textLength keeps growing as if the piece had been
    // written.
    job.pieces.written += job.outputText.size();
    job.outputText.clear();
}

bool handOnBytes(ConversionJob& job, std::string_view bytes) {
    if (!job.pieces.writeBytes) return false;
    // Earlier text must go first, or the bytes would overtake it in the file.
    drainPieces(job);
    if (!job.pieces.failed && !job.pieces.writeBytes(bytes)) job.pieces.failed = true;
    job.pieces.written += bytes.size();
    return true;
}

bool finishPieces(ConversionJob& job) {
    drainPieces(job);
    return !job.pieces.failed;
}

std::size_t textLength(const ConversionJob& job) { return job.pieces.written + job.outputText.size(); }

// With 1000 written, 50 in outputText and 30 inserted, this gives 1020.
std::size_t lengthBeforeComments(const ConversionJob& job) { return textLength(job) - job.pieces.inserted; }

std::vector<std::u16string> joinBlockNames(const ConversionJob& job) {
    std::vector<std::u16string> names;
    for (const SymbolEntry& function : job.functions) {
        if (function.name != MainName && function.type() == STT_FUNC) names.push_back(function.name);
    }
    return names;
}

void appendJoinComment(ConversionJob& job, std::size_t block) {
    if (block >= job.pieces.joinComments.size() || !job.pieces.joinComments[block]) return;
    const std::u16string& comment = *job.pieces.joinComments[block];
    job.outputText += comment;
    job.pieces.inserted += comment.size();
}

}  // namespace basic
