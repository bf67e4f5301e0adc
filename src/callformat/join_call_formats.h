#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/join_entry.h"
#include "console/conversion_job.h"

// The comment of each JOIN entry, in entry order; nothing for an entry whose function the
// source does not give. Each entry's scan starts from the first line, with the comment state
// that the previous one left.
std::vector<std::optional<std::u16string>> findJoinCallFormats(const ConversionJob& job, std::u16string_view source);

// Inserts each comment at its entry's offset plus the length of the comments inserted before
// it (the offsets count the text before any insertion). An offset past the end of the text
// gets no comment.
void insertJoinCallFormats(std::u16string& text, const std::vector<JoinEntry>& entries,
                           const std::vector<std::optional<std::u16string>>& comments);
