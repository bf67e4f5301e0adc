#pragma once
#include <optional>
#include <string>
#include <string_view>

struct ConversionJob;

// The output of a conversion never replaces one of its inputs. Checked before anything is
// opened, so that a refused run leaves every file as it was.

// The refusal, one line naming the output and the input it would replace; nothing when the
// output is free. Standard output is always free.
std::optional<std::u16string> refusedOutput(const ConversionJob& job);

// Whether two paths name one file: two spellings of it (./x.elf and x.elf, an absolute path,
// a symbolic link and its target) or, for files that exist, two hard links to it.
bool sameFile(std::u16string_view first, std::u16string_view second);
