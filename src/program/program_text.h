#pragma once
#include <optional>
#include <string_view>

#include "program/program_reader.h"

// Text that the reader would take apart wrongly, so that an update would corrupt it: a program
// saved as UTF-16 or UTF-32, whose characters are not bytes, and line ends that the reader and
// the interpreter could count differently (a CR alone). A UTF-8 byte-order mark is fine.
namespace program {

std::optional<ProgramProblem> unsafeText(std::string_view text);

}  // namespace program
