#include "platform/loopback_socket.h"

// The Windows build has no CPU emulator, so nothing serves a debugger there: the console
// refuses --gdb as it refuses --run, and these are never reached.
namespace platform {
namespace {

constexpr const char* NoSockets = "this build serves no debugger";

}  // namespace

Socket::~Socket() { close(); }

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

void Socket::close() { handle = -1; }

Listener listenOnLoopback(std::uint16_t) {
    Listener listener;
    listener.problem = NoSockets;
    return listener;
}

WaitResult acceptOne(Listener&, std::chrono::milliseconds, Socket&) { return WaitResult::Closed; }

WaitResult receiveBytes(Socket&, std::chrono::milliseconds, std::string&) { return WaitResult::Closed; }

bool sendBytes(Socket&, std::string_view) { return false; }

Socket connectToLoopback(std::uint16_t) { return {}; }

}  // namespace platform
