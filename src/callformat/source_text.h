#pragma once
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace callformat {

// The C source as a text-mode stream delivers it: one character per byte, with no decoding,
// and CR LF taken as one line end (the CR is dropped); a CR anywhere else is an ordinary
// character.
std::u16string sourceTextFromBytes(std::string_view bytes);

// Reads the whole source file once, or the bytes held for it; nothing when it cannot be opened.
std::optional<std::u16string> loadSourceText(std::u16string_view path, std::optional<std::string>& heldBytes);
std::optional<std::u16string> loadSourceText(std::u16string_view path);

}  // namespace callformat
