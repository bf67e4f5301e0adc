#pragma once
#include <string_view>

namespace basic {

// Whether two paths name one file: two spellings of it (./x.elf and x.elf, an absolute path,
// a symbolic link and its target) or, for files that exist, two hard links to it.
bool sameFile(std::u16string_view first, std::u16string_view second);

}  // namespace basic
