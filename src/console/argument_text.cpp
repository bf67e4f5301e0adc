#include "console/argument_text.h"

#include <algorithm>

#include "platform/utf8.h"

namespace {

constexpr char16_t HighestByte = 0xFF;

}  // namespace

std::u16string argumentText(std::u16string_view argument) {
    const bool bytes = std::all_of(argument.begin(), argument.end(), [](char16_t unit) { return unit <= HighestByte; });
    if (!bytes) return std::u16string(argument);
    return platform::decodeUtf8(std::string(argument.begin(), argument.end()));
}

std::u16string quotedArgumentLine(std::u16string_view start, std::u16string_view argument, std::u16string_view end) {
    std::u16string line(start);
    line += argumentText(argument);
    line += end;
    return line;
}
