/*
 * Turns the debugger's byte stream into items, one byte at a time, and frames the replies for the
 * way back. take moves from Between through Payload to the two checksum digits, and finish gives
 * the verdict and returns to Between. All progress lies in the reader's fields, so a packet may
 * arrive split over several reads.
 */
#include "gdb/packet_reader.h"

namespace gdb {
namespace {

constexpr char PacketStart = '$';
constexpr char PacketEnd = '#';
constexpr char Escape = '}';
constexpr char RunLength = '*';
constexpr char EscapeFlip = 0x20;
constexpr char InterruptByte = 0x03;
constexpr char AckByte = '+';
constexpr char NackByte = '-';
constexpr char HexDigits[] = "0123456789abcdef";

}  // namespace

int hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

void PacketReader::start() {
    state = State::Payload;
    payload.clear();
    sum = 0;
    oversized = false;
}

std::optional<ReadItem> PacketReader::takeBetween(char byte) {
    switch (byte) {
        case PacketStart:
            start();
            return std::nullopt;
        case InterruptByte:
            return ReadItem{ReadEvent::Interrupt, {}};
        case AckByte:
            return ReadItem{ReadEvent::Ack, {}};
        case NackByte:
            return ReadItem{ReadEvent::Nack, {}};
        default:
            return std::nullopt;  // noise between packets
    }
}

// The checksum is judged before the size, so a damaged packet is reported as BadChecksum even when
// it was also too long.
std::optional<ReadItem> PacketReader::finish(int secondDigit) {
    state = State::Between;
    // A digit that is not hexadecimal arrives as -1 and fails here before the cast. For the
    // payload "OK" the sum is 0x4F + 0x4B = 0x9A, which the digits 9 and a match as 9 * 16 + 10 =
    // 154.
    const bool right = firstDigit >= 0 && secondDigit >= 0 &&
                       static_cast<unsigned>(firstDigit * 16 + secondDigit) == (sum & 0xFF);
    if (!right) return ReadItem{ReadEvent::BadChecksum, {}};
    if (oversized) return ReadItem{ReadEvent::Oversized, {}};
    return ReadItem{ReadEvent::Packet, std::move(payload)};
}

std::optional<ReadItem> PacketReader::take(char byte) {
    switch (state) {
        case State::Between:
            return takeBetween(byte);
        case State::Payload:
            if (byte == PacketEnd) {
                state = State::FirstDigit;
            } else if (byte == PacketStart) {
                start();  // a packet cut short: the new one counts
            } else {
                // Summing goes on past MaxPacketSize, since finish still has to verify an
                // oversized packet. Escaped bytes are summed and stored as they came; undoing the
                // escapes is left to whoever reads the payload.
                sum += static_cast<unsigned char>(byte);
                if (payload.size() < MaxPacketSize) {
                    payload += byte;
                } else {
                    oversized = true;
                }
            }
            return std::nullopt;
        case State::FirstDigit:
            firstDigit = hexDigit(byte);
            state = State::SecondDigit;
            return std::nullopt;
        case State::SecondDigit:
            return finish(hexDigit(byte));
    }
    return std::nullopt;
}

std::string framePacket(std::string_view payload) {
    std::string framed(1, PacketStart);
    unsigned sum = 0;
    for (const char byte : payload) {
        // The sum covers the bytes as sent, not as given: '#' (0x23) leaves as 0x7D and 0x03,
        // adding 0x80.
        if (byte == PacketStart || byte == PacketEnd || byte == Escape || byte == RunLength) {
            framed += Escape;
            sum += static_cast<unsigned char>(Escape);
            const char flipped = static_cast<char>(byte ^ EscapeFlip);
            framed += flipped;
            sum += static_cast<unsigned char>(flipped);
        } else {
            framed += byte;
            sum += static_cast<unsigned char>(byte);
        }
    }
    framed += PacketEnd;
    framed += HexDigits[(sum >> 4) & 0xF];
    framed += HexDigits[sum & 0xF];
    return framed;
}

}  // namespace gdb
