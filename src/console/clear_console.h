#pragma once

namespace console {

// Blanks the console, scrollback included, in the dialogue's colours and homes the cursor.
void clearConsole();

}  // namespace console
