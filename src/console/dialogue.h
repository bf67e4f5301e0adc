#pragma once
#include <string>
#include <vector>

namespace console {

// The interactive run: the console questions, one conversion, and its result or error screen.
// The first argument, when there is one, is the ELF path. Returns the exit code.
int runDialogue(const std::vector<std::u16string>& arguments);

}  // namespace console
