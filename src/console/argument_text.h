#pragma once
#include <string>
#include <string_view>

// A command-line argument as a user reads it. On POSIX an argument arrives one code unit per
// byte, and its bytes are UTF-8 as the terminal typed them, as the answers of the dialogue
// are; an argument that already holds wider code units is text as it stands.
std::u16string argumentText(std::u16string_view argument);

// start, the argument as text, end: a message line that names a file.
std::u16string quotedArgumentLine(std::u16string_view start, std::u16string_view argument, std::u16string_view end);
