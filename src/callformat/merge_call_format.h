#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "console/conversion_job.h"

// The MERGE block's comment from the first line that holds main's declaration, or nothing
// when a no-argument definition of main comes first, a read fails or the source ends.
std::optional<std::u16string> findMergeCallFormat(const ConversionJob& job, std::u16string_view source);
