#pragma once

namespace platform {

inline constexpr int NoKey = -1;

// One key from the console, waiting for it, not echoed: its byte value, or NoKey at once
// when there is no console to read from (or it has closed).
int getKey();

// Whether a key is waiting to be read; never blocks.
bool keyWaiting();

}  // namespace platform
