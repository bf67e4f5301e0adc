#pragma once
#include <string>

namespace console {

// Where the keys of a dropped path come from: the console, or a test's script of keys.
struct KeyInput {
    int (*getKey)();       // one key, waiting for it; platform::NoKey when none can come
    bool (*keyWaiting)();  // never waits
};

KeyInput consoleKeys();

// Dropping a file onto the console window makes the console type its path as keystrokes.
// A path the console encloses in quotes (" or ') ends at the matching closing quote. An
// unquoted one is taken while keys keep arriving, up to its first '.', and then three more
// keys, which suits a name such as prog.elf. A missing key ends the path where it is.
std::u16string collectDroppedPath(const KeyInput& keys);

// Asks for the file to be dropped and collects its path from the console's keys.
std::u16string readDroppedPath();

// Throws away every key that is still waiting, such as what the console typed after a path.
void discardWaitingKeys(const KeyInput& keys);

}  // namespace console
