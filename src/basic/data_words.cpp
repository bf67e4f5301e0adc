#include "basic/data_words.h"

#include <string_view>

#include "basic/output_pieces.h"
#include "basic/section_words.h"
#include "basic/text_pieces.h"
#include "basic/word_run.h"
#include "job/conversion_job.h"
#include "elf/elf_stream.h"

namespace basic {
namespace {

constexpr std::u16string_view ZeroWord = u"00000000    ";
constexpr std::u16string_view ZeroWordGap = u" ";
constexpr std::uint32_t ZeroWordsPerLine = 8;

// The zero words count from 0 and break after every non-zero multiple of eight, so the first
// line holds nine of them.
void appendDinitWords(std::u16string& text, std::uint32_t dinitSize) {
    text += Indent;
    const std::uint32_t count = wordCountFor(dinitSize);
    for (std::uint32_t index = 0; index < count; ++index) {
        text += ZeroWord;
        if (index != 0 && index % ZeroWordsPerLine == 0) {
            text += LineEnd;
            text += Indent;
        } else {
            text += ZeroWordGap;
        }
    }
    text += LineEnd;
}

// Constant data is never rewritten: a word that looks like a call is only data here.
void appendRodataWords(ConversionJob& job) {
    elf::seekTo(job.elfStream.in, sectionOffset(job.sections, job.rodataIndex));
    job.outputText += LineEnd;
    job.outputText += Indent;
    SectionWordReader reader(job.elfStream, wordCountFor(job.rodataSize));
    WordRun run{job.outputText, [&job](std::string_view bytes) { return handOnBytes(job, bytes); }};
    std::uint32_t byteTotal = 0;
    do {
        std::size_t delivered = 0;
        const std::uint32_t word = reader.next(delivered);
        byteTotal += static_cast<std::uint32_t>(delivered);
        run.append(word);
    } while (byteTotal < job.rodataSize && reader.good());
}

}  // namespace

bool writesDinitWords(const ConversionJob& job) {
    return job.mode != BuildMode::Join && job.rodataSize != 0 && job.dinitSize != 0 && job.textAddr < job.dinitAddr &&
           job.dinitAddr < job.rodataAddr;
}

void appendDataWords(ConversionJob& job) {
    if (job.mode == BuildMode::Join || job.rodataSize == 0) return;
    if (writesDinitWords(job)) appendDinitWords(job.outputText, job.dinitSize);
    drainPieces(job);
    appendRodataWords(job);
}

}  // namespace basic
