#pragma once

// Blanks the console, scrollback included, in the dialogue's colours and homes the cursor.
void clearConsole();
