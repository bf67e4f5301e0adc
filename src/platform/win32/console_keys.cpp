#include "platform/console_keys.h"

#include <conio.h>
#include <cstdio>

namespace platform {

// The runtime reads the console itself, not standard input, so a redirected input does not
// feed the key reads. Without a console to read from it reports the end of input.
int getKey() {
    const int key = _getch();
    return key == EOF ? NoKey : key & 0xFF;
}

bool keyWaiting() { return _kbhit() != 0; }

}  // namespace platform
