#pragma once
#include <string>
#include <vector>

namespace console {

// The whole run for the program's arguments after its name; returns the exit code. The one
// place where the way of running is chosen.
int runProgram(const std::vector<std::u16string>& arguments);

}  // namespace console
