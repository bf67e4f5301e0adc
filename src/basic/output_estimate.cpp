#include "basic/output_estimate.h"

#include <algorithm>

#include "basic/data_words.h"
#include "basic/section_words.h"
#include "job/conversion_job.h"

namespace basic {
namespace {

// Eight digits and a blank, and a line end with the next indent after every eighth word.
constexpr std::size_t CharactersPerWord = 10;
constexpr std::size_t ZeroWordCharacters = 13;
constexpr std::size_t HeaderCharacters = 128;
// A block's header line and end line, and room for a call-format comment.
constexpr std::size_t CharactersPerBlock = 256;
// .dinit is not in the file, so nothing bounds its size; a real one is small.
constexpr std::size_t MostZeroWordsReserved = 1u << 16;

std::uint64_t wordsInFile(std::uint64_t elfFileSize) { return elfFileSize / 4 + 1; }

std::uint64_t wordsHeld(std::uint32_t byteCount, std::uint64_t elfFileSize) {
    return std::min<std::uint64_t>(wordCountFor(byteCount), wordsInFile(elfFileSize));
}

std::uint64_t mergeLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    std::uint64_t words = wordsHeld(job.textSize, elfFileSize);
    std::uint64_t zeroWords = 0;
    if (job.rodataSize != 0) words += wordsHeld(job.rodataSize, elfFileSize);
    if (writesDinitWords(job)) zeroWords = std::min<std::uint64_t>(wordCountFor(job.dinitSize), MostZeroWordsReserved);
    return job.mergeName.size() + CharactersPerBlock + words * CharactersPerWord + zeroWords * ZeroWordCharacters;
}

// The functions share one .text, so together they hold no more words than the file does.
std::uint64_t joinLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    std::uint64_t length = 0;
    std::uint64_t words = 0;
    for (const SymbolEntry& function : job.functions) {
        length += CharactersPerBlock + function.name.size();
        words += wordsHeld(function.st_size, elfFileSize);
    }
    return length + std::min(words, wordsInFile(elfFileSize) + job.functions.size()) * CharactersPerWord;
}

}  // namespace

std::size_t estimatedOutputLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    const std::uint64_t blocks =
        job.mode == BuildMode::Join ? joinLength(job, elfFileSize) : mergeLength(job, elfFileSize);
    return static_cast<std::size_t>(HeaderCharacters + job.elfPath.size() + blocks);
}

}  // namespace basic
