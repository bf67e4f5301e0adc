#pragma once
#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, as wide texts. On POSIX each byte of an
// argument becomes the code unit of the same value; on Windows they come from the wide
// command line, so that any path the user can type reaches the file system unchanged.
std::vector<std::u16string> commandLineArguments(int argc, char** argv);

}  // namespace platform
