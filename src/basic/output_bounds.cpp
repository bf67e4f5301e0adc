#include "basic/output_bounds.h"

#include <string_view>

#include "basic/data_words.h"
#include "basic/section_words.h"
#include "job/conversion_job.h"
#include "job/error_codes.h"

namespace basic {
namespace {

constexpr std::u16string_view MainName = u"main";

// Bytes a block reads: whole words, the last one counted in full.
std::uint64_t blockBytes(const SymbolEntry& function) { return std::uint64_t{wordCountFor(function.st_size)} * 4; }

std::int32_t checkJoinBlocks(const ConversionJob& job, std::uint64_t elfFileSize) {
    std::uint64_t total = 0;
    for (const SymbolEntry& function : job.functions) {
        if (function.name == MainName) continue;  // main gets no block of its own
        if (function.st_size > elfFileSize) return SymbolReadShort;
        total += blockBytes(function);
    }
    return total > MostJoinBytesPerFileByte * elfFileSize ? SymbolReadShort : 0;
}

}  // namespace

std::int32_t checkOutputBounds(const ConversionJob& job, std::uint64_t elfFileSize) {
    if (job.mode == BuildMode::Join) return checkJoinBlocks(job, elfFileSize);
    if (writesDinitWords(job) && job.dinitSize > elfFileSize) return SectionHeaderReadShort;
    return 0;
}

}  // namespace basic
