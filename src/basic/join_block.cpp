#include <string_view>

#include "basic/block_keywords.h"
#include "records/mmplus_call.h"
#include "basic/output_pieces.h"
#include "basic/section_words.h"
#include "basic/text_pieces.h"
#include "basic/word_run.h"
#include "job/conversion_job.h"
#include "elf/elf_stream.h"

namespace {

constexpr std::u16string_view NameLead = u" ";
// The call-format comment goes right after these blanks, on the header line itself.
constexpr std::u16string_view NameTrail = u"   ";
// A block's first word is the word offset of its entry point: a JOIN block begins with it.
constexpr std::u16string_view ZeroHeaderWordLine = u"00000000\r\n    ";
constexpr std::uint32_t FileOffsetMask = 0xFFFFF;

// Code is linked at a 1 MB boundary, so the low 20 bits of an address plus .text's place in
// the file give the function's place in the file. ARM Thumb addresses carry the Thumb bit.
std::uint32_t functionFileOffset(TargetPlatform platform, std::uint32_t address, std::uint32_t textOffset) {
    std::uint32_t offset = address + textOffset;
    if (platform == TargetPlatform::CMM2) offset -= 1;
    return offset & FileOffsetMask;
}

// The block always gets all its words: those the file cannot deliver are zero.
void appendBlockWords(ConversionJob& job, std::uint32_t wordCount) {
    basic::SectionWordReader reader(job.elfStream, wordCount);
    basic::WordRun run{job.outputText, [&job](std::string_view bytes) { return basic::handOnBytes(job, bytes); }};
    const bool rewritesCalls = job.platform == TargetPlatform::MMPlus;
    for (std::uint32_t index = 0; index < wordCount; ++index) {
        std::size_t delivered = 0;
        std::uint32_t word = reader.next(delivered);
        const std::int32_t wordIndex = job.wordCounter++;
        if (rewritesCalls) word = basic::rewriteMmplusCall(word, wordIndex);
        run.append(word);
    }
}

}  // namespace

void ConversionJob::emitJoinBlock(TargetPlatform blockPlatform, std::size_t entry) {
    const SymbolEntry& function = functions[entry];
    const std::uint32_t wordCount = basic::wordCountFor(function.st_size);
    elf::seekTo(elfStream.in, functionFileOffset(blockPlatform, function.st_value, basic::sectionOffset(sections, textIndex)));

    // Only a function is callable, so only a function gets a header line and a comment.
    if (function.type() == STT_FUNC) {
        outputText += basic::blockKeyword(platform, routineKind);
        outputText += NameLead;
        outputText += function.name;
        outputText += NameTrail;
        const std::size_t block = joinEntries.size();
        joinEntries.push_back({function.name, static_cast<std::uint32_t>(basic::lengthBeforeComments(*this))});
        basic::appendJoinComment(*this, block);
        outputText += basic::LineEnd;
        outputText += basic::Indent;
        outputText += ZeroHeaderWordLine;
    }

    appendBlockWords(*this, wordCount);
    outputText += basic::LineEnd;
    outputText += basic::blockEndLine(platform, routineKind);
    outputText += basic::LineEnd;
}
