#pragma once
#include <istream>
#include <optional>
#include <string>

namespace console {

// One word of the standard input: white space before it skipped, the word ending before the
// next white space, which stays in the input. Nothing when the input has ended.
std::optional<std::string> readWord(std::istream& input);

// The answer to a question: the first character of the next word, upper-cased (a to z only,
// as in the C locale). Nothing when the input has ended.
std::optional<std::string> readAnswer(std::istream& input);

}  // namespace console
