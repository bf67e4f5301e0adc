#pragma once

namespace platform {

// Blanks the whole screen buffer (scrollback included) in the current colours and homes the
// cursor. Does nothing when standard output is not a console.
void clearScreen();

}  // namespace platform
