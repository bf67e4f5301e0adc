/*
 * Takes answers from a stream word by word, giving nothing once no word is left.
 */
#include "console/answer.h"

namespace console {

std::optional<std::string> readWord(std::istream& input) {
    std::string word;
    if (!(input >> word)) return std::nullopt;
    return word;
}

std::optional<std::string> readAnswer(std::istream& input) {
    std::optional<std::string> word = readWord(input);
    if (!word) return std::nullopt;
    // A word that was read holds at least one character.
    char first = word->front();
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    return std::string(1, first);
}

}  // namespace console
