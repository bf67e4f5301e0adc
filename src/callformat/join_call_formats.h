#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/join_entry.h"
#include "job/conversion_job.h"

namespace callformat {

// Every entry's scan gathers its declaration anew, so a parameter list that never closes is
// gathered once per entry, to the end of the source: many functions and a large source would
// take time and text in proportion to their product. The declarations gathered for all entries
// together may hold this many characters per character of the source, and a further number per
// entry for names that stand in the list more than once. No source that a compiler accepted
// asks for more; one that does gives no comments at all, as a source that cannot be read.
inline constexpr std::size_t MostGatheredCharactersPerSourceCharacter = 4;
inline constexpr std::size_t GatheredCharactersPerEntry = 1024;

using JoinCallFormats = std::vector<std::optional<std::u16string>>;

// The comment of each JOIN block, named in block order; nothing for a block whose function the
// source does not give. Each block's scan starts from the first line, with the comment state
// that the previous one left. Nothing at all when the gathering goes beyond the bound above.
std::optional<JoinCallFormats> findJoinCallFormats(const ConversionJob& job, const std::vector<std::u16string>& names,
                                                   std::u16string_view source);

// Inserts each comment at its entry's offset plus the length of the comments inserted before
// it (the offsets count the text before any insertion). An offset past the end of the text
// gets no comment.
void insertJoinCallFormats(std::u16string& text, const std::vector<JoinEntry>& entries,
                           const JoinCallFormats& comments);

}  // namespace callformat
