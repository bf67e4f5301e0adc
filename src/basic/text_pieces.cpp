#include "basic/text_pieces.h"

#include <string_view>

#include "job/conversion_job.h"

namespace basic {
namespace {

constexpr std::u16string_view MainName = u"main";

bool writePieces(ConversionJob& job, std::size_t count) {
    const std::u16string_view text(job.outputText.data(), count);
    for (std::size_t at = 0; at < count && !job.pieces.failed; at += PieceCharacters) {
        if (!job.pieces.write(text.substr(at, PieceCharacters))) job.pieces.failed = true;
    }
    return !job.pieces.failed;
}

}  // namespace

bool writesInPieces(const ConversionJob& job) {
    const Delivery& delivery = job.delivery;
    return delivery.inPieces && !delivery.toJobOnly && !delivery.toClipboard && !delivery.toStandardOutput;
}

void drainPieces(ConversionJob& job) {
    if (!job.pieces.write) return;
    const std::size_t whole = job.outputText.size() / PieceCharacters * PieceCharacters;
    if (whole == 0) return;
    writePieces(job, whole);
    job.outputText.erase(0, whole);
    job.pieces.written += whole;
}

bool handOnBytes(ConversionJob& job, std::string_view bytes) {
    if (!job.pieces.writeBytes) return false;
    const std::size_t before = job.outputText.size();
    writePieces(job, before);
    job.outputText.clear();
    if (!job.pieces.failed && !job.pieces.writeBytes(bytes)) job.pieces.failed = true;
    job.pieces.written += before + bytes.size();
    return true;
}

bool finishPieces(ConversionJob& job) {
    const std::size_t rest = job.outputText.size();
    const bool written = writePieces(job, rest);
    job.outputText.clear();
    job.pieces.written += rest;
    return written;
}

std::size_t textLength(const ConversionJob& job) { return job.pieces.written + job.outputText.size(); }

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
