#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "job/conversion_job.h"

namespace callformat {

// The MERGE block's comment from the first line that holds main's declaration, or nothing
// when a no-argument definition of main comes first, a read fails or the source ends.
std::optional<std::u16string> findMergeCallFormat(const ConversionJob& job, std::u16string_view source);

}  // namespace callformat
