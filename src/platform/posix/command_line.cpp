#include "platform/command_line.h"

#include "platform/utf8.h"

namespace platform {

// Arguments arrive as bytes in no known encoding; one byte per code unit keeps every path
// exactly as the file system knows it (nativePath turns it back).
std::vector<std::u16string> commandLineArguments(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int index = 1; index < argc; ++index) {
        std::u16string argument;
        for (const char* byte = argv[index]; *byte != '\0'; ++byte) {
            argument.push_back(static_cast<unsigned char>(*byte));
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::u16string argumentAsText(std::u16string_view argument) {
    return decodeUtf8(std::string(argument.begin(), argument.end()));
}

}  // namespace platform
