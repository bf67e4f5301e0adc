#include "basic/output_estimate.h"

#include <algorithm>

#include "basic/section_words.h"
#include "console/conversion_job.h"

namespace basic {
namespace {

// Eight digits and a blank, and a line end with the next indent after every eighth word.
constexpr std::size_t CharactersPerWord = 10;
constexpr std::size_t ZeroWordCharacters = 13;
constexpr std::size_t HeaderCharacters = 128;
// A block's header line and end line, and room for a call-format comment.
constexpr std::size_t CharactersPerBlock = 256;
constexpr std::uint32_t MostDinitWordsReserved = 1u << 20;

std::size_t wordsHeld(std::uint32_t byteCount, std::uint64_t elfFileSize) {
    return wordCountFor(static_cast<std::uint32_t>(std::min<std::uint64_t>(byteCount, elfFileSize)));
}

std::size_t mergeLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    const std::size_t words = wordsHeld(job.textSize, elfFileSize) + wordsHeld(job.rodataSize, elfFileSize);
    const std::size_t zeroWords = std::min(wordCountFor(job.dinitSize), MostDinitWordsReserved);
    return job.mergeName.size() + CharactersPerBlock + words * CharactersPerWord + zeroWords * ZeroWordCharacters;
}

// The functions share one .text, so together they hold no more words than the file does.
std::size_t joinLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    std::size_t length = 0;
    std::size_t words = 0;
    for (const SymbolEntry& function : job.functions) {
        length += CharactersPerBlock + function.name.size();
        words += wordsHeld(function.st_size, elfFileSize);
    }
    const std::size_t wordsInFile = wordsHeld(static_cast<std::uint32_t>(std::min<std::uint64_t>(elfFileSize, UINT32_MAX)), elfFileSize);
    return length + std::min(words, wordsInFile + job.functions.size()) * CharactersPerWord;
}

}  // namespace

std::size_t estimatedOutputLength(const ConversionJob& job, std::uint64_t elfFileSize) {
    const std::size_t blocks = job.mode == BuildMode::Join ? joinLength(job, elfFileSize) : mergeLength(job, elfFileSize);
    return HeaderCharacters + job.elfPath.size() + blocks;
}

}  // namespace basic
