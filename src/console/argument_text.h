#pragma once
#include <string>
#include <string_view>

namespace console {

// A command-line argument as a user reads it: on POSIX its bytes are UTF-8 as the terminal
// typed them, as the answers of the dialogue are; on Windows it is wide text already.
std::u16string argumentText(std::u16string_view argument);

// start, the argument as a message names it, end: a message line that names a file.
std::u16string quotedArgumentLine(std::u16string_view start, std::u16string_view argument, std::u16string_view end);

}  // namespace console
