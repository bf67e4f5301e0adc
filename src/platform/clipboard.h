#pragma once
#include <string_view>

namespace platform {

// Puts the text on the system clipboard. Every failure is silent and changes nothing else.
void copyToClipboard(std::u16string_view text);

}  // namespace platform
