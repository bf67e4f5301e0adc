// Arbitrary bytes as what a debugger sends to --gdb: after a first byte that chooses the target,
// the stream goes through the packet reader, and every packet to the command handling of a small
// block (a loop that stores to its argument) in the emulator. Nothing may crash or hang, and
// every reply, framed, must read back as the same payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "emulator/argument_bytes.h"
#include "emulator/emulated_call.h"
#include "emulator/stepped_call.h"
#include "gdb/debug_session.h"
#include "gdb/packet_reader.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// movs r1,#5; loop: str r1,[r0]; subs r1,#1; bne loop; bx lr (Thumb), and the same in MIPS.
emulator::EmulatedCall loopBlock(bool arm) {
    emulator::EmulatedCall call;
    call.platform = arm ? TargetPlatform::CMM2 : TargetPlatform::MMPlus;
    call.words = arm ? std::vector<std::uint32_t>{0x60012105, 0xD1FC3901, 0xBF004770}
                     : std::vector<std::uint32_t>{0x24080005, 0xAC880000, 0x2508FFFF, 0x1500FFFD, 0, 0x03E00008, 0};
    call.loadAddress = arm ? 0x0004A2C4 : 0x9D04A2C4;
    call.arguments = {emulator::integers({0})};
    call.instructionBudget = 10000;
    return call;
}

void requireFramedBack(const std::string& reply) {
    gdb::PacketReader reader;
    std::optional<gdb::ReadItem> item;
    for (const char byte : gdb::framePacket(reply)) item = reader.take(byte);
    require(item && item->event == gdb::ReadEvent::Packet);
    // The reader keeps the escapes: the payload is what was framed, escapes undone by the handler.
    std::string unescaped;
    for (std::size_t at = 0; at < item->payload.size(); ++at) {
        unescaped += item->payload[at] == '}' ? static_cast<char>(item->payload[++at] ^ 0x20) : item->payload[at];
    }
    require(unescaped == reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    emulator::SteppedCall call(loopBlock((data[0] & 1) == 0));
    gdb::DebugSession session(call, 0);
    gdb::PacketReader reader;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const char byte : stream) {
        const std::optional<gdb::ReadItem> item = reader.take(byte);
        if (!item || item->event != gdb::ReadEvent::Packet) continue;
        require(item->payload.size() <= gdb::MaxPacketSize);
        if (const std::optional<std::string> reply = session.handle(item->payload)) requireFramedBack(*reply);
        if (session.over()) break;
    }
    if (session.state == gdb::SessionState::Detached) session.runToEnd();
    (void)call.outcome();
    return 0;
}
