#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace callformat {

// Where each of many names first begins in one text, all found in a single pass over it
// (an Aho-Corasick automaton): the time is linear in the text and in the names together,
// however many names there are. npos for a name that does not occur; 0 for the empty name.
std::vector<std::size_t> firstOccurrences(const std::vector<std::string>& names, std::string_view text);

}  // namespace callformat
