#include "gdb/serve_connection.h"

#include <string>

#include "gdb/packet_reader.h"

namespace gdb {
namespace {

constexpr std::string_view AckText = "+";
constexpr std::string_view NackText = "-";
constexpr std::string_view TooLong = "E01";
constexpr char InterruptByte = 0x03;
constexpr std::chrono::milliseconds NoWait{0};

struct Connection {
    DebugSession& session;
    platform::Socket socket;
    const ServeOptions& options;
    PacketReader reader;
    std::string backlog;    // bytes that came while the block ran, not yet read as packets
    std::string lastReply;  // framed, for a debugger that asks for it again

    bool send(std::string_view bytes) { return platform::sendBytes(socket, bytes); }

    void reply(std::string_view payload) {
        lastReply = framePacket(payload);
        send(lastReply);
    }

    // Between two stretches of a running block: whether the debugger asked it to stop. While
    // the block runs gdb sends nothing but that byte; anything else waits for the next stop.
    bool interrupted() {
        if (platform::receiveBytes(socket, NoWait, backlog) == platform::WaitResult::Closed) return false;
        const std::size_t first = backlog.find_first_not_of("+-");
        if (first == std::string::npos || backlog[first] != InterruptByte) return false;
        backlog.erase(first, 1);
        return true;
    }

    void answer(const std::string& packet) {
        if (!session.noAck) send(AckText);
        const SessionState before = session.state;
        const std::optional<std::string> text = session.handle(packet);
        if (text) reply(*text);
        if (before != SessionState::Faulted && session.state == SessionState::Faulted && options.faulted) {
            options.faulted();
        }
    }

    void take(const ReadItem& item) {
        switch (item.event) {
            case ReadEvent::Packet:
                return answer(item.payload);
            case ReadEvent::BadChecksum:
                send(NackText);
                return;
            case ReadEvent::Oversized:
                if (!session.noAck) send(AckText);
                return reply(TooLong);
            case ReadEvent::Nack:
                if (!lastReply.empty()) send(lastReply);
                return;
            case ReadEvent::Interrupt:  // the block is not running: nothing to stop
            case ReadEvent::Ack:
                return;
        }
    }

    // The bytes in hand up to the first item; what follows it waits in the backlog, so that
    // an interrupt among it is seen while the block runs. Whether the session is over.
    bool takeBytes(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const std::optional<ReadItem> item = reader.take(bytes[at]);
            if (!item) continue;
            backlog.insert(0, bytes, at + 1);
            take(*item);
            return session.over();
        }
        return false;
    }

    ServeEnd run() {
        session.interrupted = [this] { return interrupted(); };
        for (;;) {
            while (!backlog.empty()) {
                const std::string bytes = std::move(backlog);
                backlog.clear();
                if (takeBytes(bytes)) return ServeEnd::Over;
            }
            std::string bytes;
            const platform::WaitResult received = platform::receiveBytes(socket, options.idle, bytes);
            if (received == platform::WaitResult::TimedOut) return ServeEnd::Silent;
            if (received == platform::WaitResult::Closed) return ServeEnd::Gone;
            if (takeBytes(bytes)) return ServeEnd::Over;
        }
    }
};

}  // namespace

ServeEnd serveConnection(DebugSession& session, platform::Listener& listener, const ServeOptions& options) {
    Connection connection{session, {}, options, {}, {}, {}};
    const platform::WaitResult accepted = platform::acceptOne(listener, options.idle, connection.socket);
    if (accepted != platform::WaitResult::Ready) return ServeEnd::NoConnection;
    const ServeEnd end = connection.run();
    session.interrupted = nullptr;
    return end;
}

}  // namespace gdb
