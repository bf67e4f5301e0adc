#pragma once
#include <cstddef>
#include <cstdint>

struct ConversionJob;

// How long the BASIC text of a job will be, closely enough to reserve it once: a text that
// doubles its storage while it grows holds three times its size for a moment.
namespace basic {

// Words beyond the end of the file are not counted: the sizes in a file's tables may claim
// far more than it holds, and only the words it holds are the rule.
std::size_t estimatedOutputLength(const ConversionJob& job, std::uint64_t elfFileSize);

}  // namespace basic
