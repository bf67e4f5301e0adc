#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "basic/same_file.h"

struct ConversionJob;

namespace console {

// The output of a conversion never replaces one of its inputs. Checked before anything is
// opened, so that a refused run leaves every file as it was.

// The refusal, one line naming the output and the input it would replace; nothing when the
// output is free. Standard output is always free. sourceBesideElf: the C source found beside
// the ELF file when there is one, the user's work whether or not comments are read from it.
std::optional<std::u16string> refusedOutput(const ConversionJob& job, std::u16string_view sourceBesideElf = {});

using basic::sameFile;

}  // namespace console
