#pragma once
#include <string>
#include <string_view>

namespace callformat {

// Whether the text cleaned last ended inside a "/*" comment that is still open. One flag for
// the whole process: it carries from line to line, into the gathering of a declaration and
// back, and across the rewinds of the source between the functions of a JOIN conversion.
extern bool inBlockComment;

// Puts the flag back to its start-up value. A run of the program converts once and never
// needs this; tests and anything else that starts a fresh conversion in the same process do.
void resetCommentState();

// Cleans one source line of C comments, reading and updating the given comment state.
// Comment markers count wherever they stand: the cleaning knows nothing of literals. The
// character just ahead of "//" goes with it; at most twenty block comments are removed from
// one line, and a "*/" that closes no comment ends the cleaning with the text as it is.
std::u16string cleanLine(std::u16string_view line, bool& commentOpen);

// Cleans one source line with the process-wide state.
std::u16string stripComments(const std::u16string& line);

}  // namespace callformat
