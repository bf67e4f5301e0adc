/*
 * Carries bytes over a TCP connection on 127.0.0.1. listenOnLoopback makes a listener, acceptOne
 * trades it for a connection, and receiveBytes and sendBytes work on that; connectToLoopback makes
 * the other end. Each descriptor is owned by a Socket, which closes it when it ends or takes over
 * another. Waiting for a connection or for bytes goes through waitReadable.
 */
#include "platform/loopback_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t ReceiveChunk = 4096;

int descriptor(const Socket& socket) { return static_cast<int>(socket.handle); }

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Whether the socket has something to read (or has ended) within the bound.
WaitResult waitReadable(const Socket& socket, std::chrono::milliseconds bound) {
    pollfd entry{descriptor(socket), POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, static_cast<int>(bound.count()));
        // An error or a hang-up also counts as ready; the accept or recv that follows finds out
        // which it is.
        if (ready > 0) return WaitResult::Ready;
        if (ready == 0) return WaitResult::TimedOut;
        if (errno != EINTR) return WaitResult::Closed;
    }
}

// Takes the reason from errno, so callers build the text before they close the socket, which may
// change errno.
std::string systemProblem(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

Socket::~Socket() { close(); }

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this test, assigning a socket to itself would close its descriptor and lose the
    // handle.
    if (this != &other) {
        close();
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

void Socket::close() {
    if (handle != -1) ::close(descriptor(*this));
    // Makes a second close do nothing; the old number could by then belong to another open file.
    handle = -1;
}

Listener listenOnLoopback(std::uint16_t port) {
    Listener listener;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        listener.problem = systemProblem("no socket");
        return listener;
    }
    listener.socket.handle = socket;
    // Lets a port be bound again while connections of an earlier run linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = loopbackAddress(port);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        listener.problem = systemProblem(("cannot listen on 127.0.0.1:" + std::to_string(port)).c_str());
        listener.socket.close();
        return listener;
    }
    socklen_t length = sizeof address;
    // The address is read back because for port 0 the system chooses the number, and only
    // getsockname tells which.
    if (::listen(socket, 1) != 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        listener.problem = systemProblem("cannot listen");
        listener.socket.close();
        return listener;
    }
    listener.port = ntohs(address.sin_port);
    return listener;
}

WaitResult acceptOne(Listener& listener, std::chrono::milliseconds bound, Socket& connection) {
    const WaitResult waited = waitReadable(listener.socket, bound);
    // After a timeout the listener is still open, so the caller can wait again.
    if (waited != WaitResult::Ready) return waited;
    const int accepted = ::accept4(descriptor(listener.socket), nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) return WaitResult::Closed;
    // The handle is set directly, not through the move assignment, so a descriptor held from
    // before must be closed here.
    connection.close();
    connection.handle = accepted;
    // Packets are small and answered one by one: each goes out at once.
    const int yes = 1;
    ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    listener.socket.close();
    return WaitResult::Ready;
}

WaitResult receiveBytes(Socket& connection, std::chrono::milliseconds bound, std::string& bytes) {
    if (!connection.open()) return WaitResult::Closed;
    const WaitResult waited = waitReadable(connection, bound);
    if (waited != WaitResult::Ready) return waited;
    // One call appends at most this many bytes after those already in the caller's string; the
    // rest waits for the next call.
    char chunk[ReceiveChunk];
    for (;;) {
        const ssize_t count = ::recv(descriptor(connection), chunk, sizeof chunk, 0);
        if (count > 0) {
            bytes.append(chunk, static_cast<std::size_t>(count));
            return WaitResult::Ready;
        }
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 is the peer's orderly end; errors other than an interruption are reported
        // the same way.
        return WaitResult::Closed;
    }
}

bool sendBytes(Socket& connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error return, where SIGPIPE would by default end the process.
        const ssize_t sent = ::send(descriptor(connection), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

Socket connectToLoopback(std::uint16_t port) {
    Socket connection;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return connection;
    connection.handle = socket;
    sockaddr_in address = loopbackAddress(port);
    // On failure the caller gets a socket whose open() is false.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) connection.close();
    return connection;
}

}  // namespace platform
