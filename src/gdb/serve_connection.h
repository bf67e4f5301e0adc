#pragma once
#include <chrono>
#include <functional>

#include "gdb/debug_session.h"
#include "platform/loopback_socket.h"

// One debugger's connection, served packet by packet until the block returns, the debugger
// detaches, kills the run or goes away, or sends nothing for too long.
namespace gdb {

// How long a debugger may keep quiet, before it connects and between two packets.
inline constexpr std::chrono::milliseconds IdleLimit = std::chrono::minutes(10);

enum class ServeEnd {
    Over,          // the session is over: returned, detached or killed
    NoConnection,  // nobody connected within the bound
    Silent,        // the debugger sent nothing within the bound
    Gone,          // the connection closed without a detach
};

struct ServeOptions {
    std::chrono::milliseconds idle = IdleLimit;
    // Told at the moment a resume ends in a fault, while the debugger looks at it.
    std::function<void()> faulted;
};

ServeEnd serveConnection(DebugSession& session, platform::Listener& listener, const ServeOptions& options);

}  // namespace gdb
