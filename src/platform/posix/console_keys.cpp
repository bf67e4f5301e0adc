#include "platform/console_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/terminal.h"

namespace platform {

int getKey() {
    posix::RawKeyboard keyboard(posix::keyboardDescriptor());
    if (!keyboard.active) return NoKey;
    unsigned char byte = 0;
    for (;;) {
        const ssize_t count = read(keyboard.descriptor, &byte, 1);
        if (count == 1) return byte;
        if (count < 0 && errno == EINTR) continue;
        return NoKey;
    }
}

// The keyboard is switched to byte mode for the test too: in line mode a key typed without
// Enter would not count as waiting.
bool keyWaiting() {
    posix::RawKeyboard keyboard(posix::keyboardDescriptor());
    if (!keyboard.active) return false;
    pollfd request{keyboard.descriptor, POLLIN, 0};
    if (poll(&request, 1, 0) != 1) return false;
    return (request.revents & POLLIN) != 0 && (request.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

}  // namespace platform
