#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ConsoleStream { Output, Error };

// Writes wide text to the console (UTF-8 on POSIX), unchanged: CR LF inside the text stays.
void writeText(std::u16string_view text, ConsoleStream stream = ConsoleStream::Output);

// A line end: a newline and a flush.
void writeLineEnd(ConsoleStream stream = ConsoleStream::Output);

// Each line followed by a line end, as writeText and writeLineEnd would write them, but on
// their way together: a report of a thousand blocks is then not a thousand writes.
void writeLines(const std::vector<std::u16string>& lines, ConsoleStream stream = ConsoleStream::Output);

// Narrow text as it is, for the messages of standard exceptions and the start-up failures.
void writeNarrow(std::string_view text, ConsoleStream stream = ConsoleStream::Output);

}  // namespace platform
