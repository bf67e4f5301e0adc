#pragma once
#include <cstdint>

namespace console {

// Writes the error screen for a code at the cursor and waits for one key.
void reportError(std::int32_t code);

}  // namespace console
