#include <string_view>

#include "records/hex_word.h"
#include "records/mmplus_call.h"
#include "basic/output_pieces.h"
#include "basic/section_words.h"
#include "basic/text_pieces.h"
#include "basic/word_run.h"
#include "job/conversion_job.h"
#include "elf/elf_stream.h"

namespace {

// Shows the reader of the BASIC text where main begins; the interpreter goes by the offset word.
constexpr std::u16string_view MainMarker = u" \r\n     'main \r\n";

// The block's first word tells the interpreter where main begins, in words.
void appendMainOffsetLine(std::u16string& text, std::uint32_t mainWordOffset) {
    text += basic::Indent;
    basic::appendHexWord(text, mainWordOffset);
    text += basic::LineEnd;
    text += basic::Indent;
}

constexpr std::uint32_t LineBytes = basic::WordRun::WordsPerLine * 4;

// A line of eight whole words can go in one piece when it begins a line, the chunk holds it,
// .text does not end inside it and the marker does not stand before any word of it but the first.
bool takesWholeLine(const basic::WordRun& run, const basic::SectionWordReader& reader, std::uint32_t byteTotal,
                    std::uint32_t sectionSize, std::uint32_t markerAt) {
    return run.atLineStart() && reader.wordsReady() >= basic::WordRun::WordsPerLine &&
           sectionSize - byteTotal >= LineBytes && markerAt - byteTotal - 1 >= LineBytes - 1;
}

}  // namespace

void ConversionJob::emitMergeBody() {
    elf::seekTo(elfStream.in, basic::sectionOffset(sections, textIndex));
    wordCounter = 0;
    appendMainOffsetLine(outputText, mainWordOffset);
    if (textSize == 0) return;

    basic::SectionWordReader reader(elfStream, basic::wordCountFor(textSize));
    basic::WordRun run{outputText, [this](std::string_view bytes) { return basic::handOnBytes(*this, bytes); }};
    const bool rewritesCalls = platform == TargetPlatform::MMPlus;
    const auto markerAt = static_cast<std::uint32_t>(mainOffset);
    const std::uint32_t sectionSize = textSize;
    std::uint32_t byteTotal = 0;
    std::int32_t wordIndex = 0;  // kept here and stored once: the loop runs millions of times
    do {
        if (byteTotal == markerAt) {
            run.appendPiece(MainMarker);
            run.appendPiece(basic::Indent);
            run.restart();
        }
        if (takesWholeLine(run, reader, byteTotal, sectionSize, markerAt)) {
            std::uint32_t line[basic::WordRun::WordsPerLine];
            reader.takeWords(line, basic::WordRun::WordsPerLine);
            for (std::uint32_t& word : line) {
                if (rewritesCalls) word = basic::rewriteMmplusCall(word, wordIndex);
                ++wordIndex;
            }
            byteTotal += LineBytes;
            run.appendLine(line);
            continue;
        }
        std::size_t delivered = 0;
        std::uint32_t word = reader.next(delivered);
        byteTotal += static_cast<std::uint32_t>(delivered);
        if (rewritesCalls) word = basic::rewriteMmplusCall(word, wordIndex);
        ++wordIndex;
        run.append(word);
    } while (reader.good() && byteTotal < sectionSize);
    wordCounter = wordIndex;
}
