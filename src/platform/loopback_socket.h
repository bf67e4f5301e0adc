#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// TCP on the loopback interface only, for a debugger on the same machine: a listener on
// 127.0.0.1 that takes one connection, and that connection's bytes, each wait bounded.
// Nothing here listens on any other interface.
namespace platform {

struct Socket {
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept : handle(other.handle) { other.handle = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    void close();
    bool open() const { return handle != -1; }

    std::intptr_t handle = -1;  // a descriptor on POSIX
};

struct Listener {
    Socket socket;
    std::uint16_t port = 0;  // the one listened on, chosen by the system when 0 was asked for
    std::string problem;     // why there is no listener; empty when there is
};

// Listens on 127.0.0.1:port, or a free port for 0.
Listener listenOnLoopback(std::uint16_t port);

enum class WaitResult { Ready, TimedOut, Closed };

// The first connection within the bound; the listener is closed then, so that no second
// debugger connects.
WaitResult acceptOne(Listener& listener, std::chrono::milliseconds bound, Socket& connection);

// Waits at most bound for bytes and appends those there are (Closed: the peer has gone).
WaitResult receiveBytes(Socket& connection, std::chrono::milliseconds bound, std::string& bytes);

// All of the bytes, or false when the peer has gone.
bool sendBytes(Socket& connection, std::string_view bytes);

// A connection to 127.0.0.1:port, for tests and tools on this machine.
Socket connectToLoopback(std::uint16_t port);

}  // namespace platform
