#pragma once
#include <string_view>

namespace callformat {

// Whether a cleaned line begins, after optional white space, with a definition of the named
// function with an empty parameter list: optional "void", the name, "(", optional "void",
// ")", white space allowed between them. Whatever follows the ")" does not matter. The name
// is matched literally, whatever characters it holds.
bool isNoArgDefinition(std::u16string_view line, std::u16string_view name);

}  // namespace callformat
