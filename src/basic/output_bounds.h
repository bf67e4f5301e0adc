#pragma once
#include <cstdint>

struct ConversionJob;

// Sizes in a file's tables that would make the text out of all proportion to the file. The
// words of a JOIN block are the file's own bytes and the .dinit zero words stand for bytes the
// linker placed in the file, so neither can really be larger than the file that holds them: a
// 100-byte file could otherwise ask for a billion words. Such a file is refused before any
// text is built, so that nothing is written.
namespace basic {

// All JOIN blocks together may ask for this many times the file's bytes: functions may share
// their code under two names, but not beyond that.
inline constexpr std::uint64_t MostJoinBytesPerFileByte = 4;

// 0, or the code that refuses the file: SymbolReadShort for a JOIN block larger than the file
// (or all of them together beyond the bound above), SectionHeaderReadShort for .dinit zero
// words that stand for more bytes than the file holds. Only sizes that would be written count.
std::int32_t checkOutputBounds(const ConversionJob& job, std::uint64_t elfFileSize);

}  // namespace basic
