/*
 * Leaves the conversion of arguments to the platform layer and puts message lines together around
 * the converted text.
 */
#include "console/argument_text.h"

#include "platform/command_line.h"

namespace console {

std::u16string argumentText(std::u16string_view argument) { return platform::argumentAsText(argument); }

std::u16string quotedArgumentLine(std::u16string_view start, std::u16string_view argument, std::u16string_view end) {
    std::u16string line(start);
    line += platform::argumentForMessage(argument);
    line += end;
    return line;
}

}  // namespace console
