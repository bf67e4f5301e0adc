/*
 * Formats the size of .text and shows it below the function table, on a screen that stays until a
 * key is pressed.
 */
#include "console/result_screen.h"

#include <cstdio>

#include "console/clear_console.h"
#include "console/console_output.h"
#include "console/console_texts.h"
#include "job/conversion_job.h"
#include "platform/console_keys.h"

namespace console {

namespace {

// The line never has more than 65 characters.
constexpr std::size_t SizeLineCapacity = 100;

}  // namespace

std::u16string sizeLine(std::uint32_t textSize) {
    char line[SizeLineCapacity];
    const int length = std::snprintf(line, sizeof line, SizeLineFormat, static_cast<unsigned>(textSize),
                                     static_cast<int>(static_cast<std::int32_t>(textSize)));
    std::u16string wide;
    // The format yields only ASCII, so each byte becomes one UTF-16 code unit. If snprintf fails,
    // length is negative, the loop does not run and the line is empty.
    for (int at = 0; at < length; ++at) wide.push_back(static_cast<unsigned char>(line[at]));
    return wide;
}

void showResultScreen(const ConversionJob& job) {
    clearConsole();
    showLine(job.functionInfo, 2);
    showLine(sizeLine(job.textSize), 2);
    endLines(1);
    showLine(PressAnyKeyToExit, 1);
    platform::getKey();
}

}  // namespace console
