#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's arguments after its own name, as wide texts. On POSIX each byte of an
// argument becomes the code unit of the same value; on Windows they come from the wide
// command line, so that any path the user can type reaches the file system unchanged.
std::vector<std::u16string> commandLineArguments(int argc, char** argv);

// An argument as the text a user typed, for names and messages rather than paths: on POSIX
// its bytes read as UTF-8, as a terminal types them; on Windows the wide argument itself.
std::u16string argumentAsText(std::u16string_view argument);

// An argument as a message names it: as argumentAsText, or, when it holds a control character
// (a newline, a tab, an escape), in double quotes with each such character, '"' and '\\'
// escaped as in C, so that every message stays one line and shows the name unambiguously.
std::u16string argumentForMessage(std::u16string_view argument);

}  // namespace platform
