#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The remote protocol's framing: `$payload#cs`, cs the modulo-256 sum of the payload's bytes
// in two hexadecimal digits; a lone byte 0x03 asks the running program to stop; `+` and `-`
// acknowledge a reply or ask for it again.
namespace gdb {

// The largest payload taken (and advertised as PacketSize): room for every register and for a
// memory request of some kilobytes.
inline constexpr std::size_t MaxPacketSize = 0x4000;

enum class ReadEvent {
    Packet,       // payload holds the packet, checksum right
    BadChecksum,  // a packet whose checksum is wrong (or not hexadecimal): to be sent again
    Oversized,    // a packet longer than MaxPacketSize, its checksum right: answered with an error
    Interrupt,    // 0x03 outside a packet
    Ack,
    Nack,
};

struct ReadItem {
    ReadEvent event = ReadEvent::Packet;
    std::string payload;
};

struct PacketReader {
    enum class State { Between, Payload, FirstDigit, SecondDigit };
    State state = State::Between;
    std::string payload;
    unsigned sum = 0;
    bool oversized = false;
    int firstDigit = 0;

    // One byte of the stream; an item when it completes one.
    std::optional<ReadItem> take(char byte);

private:
    std::optional<ReadItem> takeBetween(char byte);
    std::optional<ReadItem> finish(int secondDigit);
    void start();
};

// `$payload#cs`, with the bytes that would end or break a packet ($ # } *) escaped.
std::string framePacket(std::string_view payload);

// The value of one hexadecimal digit, or -1.
int hexDigit(char digit);

}  // namespace gdb
