/*
 * Answers a debugger's remote-protocol packets for one emulated call. The packet's first letter
 * picks the action, the arguments are parsed as hexadecimal, and the reply goes back as text.
 * Register and memory requests go straight to the stepped call, whereas breakpoints and
 * watchpoints are kept in lists here and handed over at each resume. A resume runs until something
 * stops the block; that stop is remembered for later questions and may change the session's state,
 * which decides what the next resume does.
 */
#include "gdb/debug_session.h"

#include <algorithm>

#include "gdb/packet_reader.h"
#include "gdb/target_description.h"

namespace gdb {
namespace {

constexpr std::string_view Ok = "OK";
constexpr std::string_view Unsupported = "";
constexpr std::string_view Malformed = "E01";
constexpr std::string_view NoMemory = "E0e";  // EFAULT: outside the emulated memory
// The protocol writes PacketSize in hexadecimal: 4000 means 16384 bytes.
constexpr std::string_view Supported =
    "PacketSize=4000;QStartNoAckMode+;swbreak+;hwbreak+;qXfer:features:read+;vContSupported+";
constexpr std::string_view ContinueActions = "vCont;c;C;s;S";
constexpr std::string_view ThreadPart = "thread:1;";
constexpr std::string_view FeaturesRead = "qXfer:features:read:";
constexpr std::string_view TargetAnnex = "target.xml:";
constexpr std::string_view UnknownAnnex = "E00";
constexpr std::string_view LastPart = "l";
constexpr std::string_view MorePart = "m";
constexpr std::string_view NoAckQuery = "QStartNoAckMode";
constexpr std::string_view OffsetsQuery = "qOffsets";
constexpr std::string_view TextOffset = "Text=";
constexpr std::string_view DataOffset = ";Data=";
constexpr std::string_view BssOffset = ";Bss=";
constexpr std::string_view ContinueQuery = "vCont?";
constexpr std::string_view ContinuePrefix = "vCont;";
constexpr std::string_view KillPrefix = "vKill";
constexpr std::string_view WatchPart = "watch:";
constexpr std::string_view ReadWatchPart = "rwatch:";
constexpr std::string_view AccessWatchPart = "awatch:";
constexpr std::string_view SoftwareBreakPart = "swbreak:;";
constexpr std::string_view HardwareBreakPart = "hwbreak:;";
// After W the protocol puts an exit status, so gdb shows a normal return as exit code 0 and a
// return that the outcome does not count as one as exit code 1.
constexpr std::string_view ReturnedReply = "W00";
constexpr std::string_view ReturnedWithFaultReply = "W01";
constexpr char StopPrefix = 'T';
constexpr char EndedPrefix = 'X';

// The queries whose answer never changes: gdb asks them when it connects. One process
// (attached: gdb detaches when it quits), one thread, no symbols wanted, no trace.
struct FixedAnswer {
    std::string_view query;
    std::string_view answer;
    bool prefix;  // the query may go on (qSupported:..., qAttached:PID)
};
// The first match wins. qC must match whole: as a prefix it would also answer longer queries such
// as qCRC. The thread list takes two answers, m1 for the one thread and then l for its end.
constexpr FixedAnswer FixedAnswers[] = {
    {"qSupported", Supported, true}, {"qAttached", "1", true}, {"qC", "QC1", false},
    {"qfThreadInfo", "m1", false},   {"qsThreadInfo", "l", false}, {"qSymbol", Ok, true},
};
constexpr char HexDigits[] = "0123456789abcdef";

// The protocol's signal numbers (gdb's own, the same on every host).
constexpr int SignalInterrupt = 2;
constexpr int SignalIllegal = 4;
constexpr int SignalTrap = 5;
constexpr int SignalFloatingPoint = 8;
// These can differ from the host's own numbers: a bus error is 7 on x86 Linux, but 10 in the
// protocol.
constexpr int SignalBus = 10;
constexpr int SignalSegmentation = 11;
constexpr int SignalCpuLimit = 24;

// The exceptions that mean an unaligned address, and an integer overflow, by core.
constexpr std::uint64_t ArmDataAbort = 4;
constexpr std::uint64_t MipsLoadAddressError = 12;
constexpr std::uint64_t MipsStoreAddressError = 13;
constexpr std::uint64_t MipsOverflow = 21;
constexpr std::string_view EmulatorUnaligned = "UNALIGNED";
constexpr std::string_view EmulatorInvalidInstruction = "UC_ERR_INSN_INVALID";

// The masks keep the low byte only; littleEndianHex relies on this when it passes shifted values
// with their upper bits still there.
std::string hexByte(unsigned value) { return {HexDigits[(value >> 4) & 0xF], HexDigits[value & 0xF]}; }

// Writes the highest digit first, without leading zeros: 0x1a0 gives 1a0. The loop tests at its
// end so that zero still gives one digit.
std::string hexNumber(std::uint64_t value) {
    std::string text;
    do {
        text.insert(text.begin(), HexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) text += hexByte(byte);
    return text;
}

// A number of one to sixteen hexadecimal digits, nothing else.
std::optional<std::uint64_t> parseHex(std::string_view text) {
    // Sixteen digits fill 64 bits exactly, so the shifts below cannot push a digit out.
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char digit : text) {
        const int nibble = hexDigit(digit);
        if (nibble < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(nibble);
    }
    return value;
}

// Two digits make a byte, so an odd count is refused. An empty text is valid and gives no bytes,
// which differs from nullopt.
std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const int high = hexDigit(text[at]);
        const int low = hexDigit(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// X's data: }-escaped bytes.
std::optional<std::vector<std::uint8_t>> parseBinary(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '}') {
            bytes.push_back(static_cast<std::uint8_t>(text[at]));
            continue;
        }
        // An escape as the last character has no byte to apply to, so the data is malformed.
        if (++at == text.size()) return std::nullopt;
        // The sender flips bit 0x20 of an escaped byte, and the same flip restores it: the pair }]
        // stands for a single }, as 0x5d becomes 0x7d.
        bytes.push_back(static_cast<std::uint8_t>(text[at] ^ 0x20));
    }
    return bytes;
}

// "ADDR,LENGTH" and what follows a ':' (if asked for).
struct Span {
    std::uint64_t address = 0;
    std::uint64_t length = 0;
    // A view into the packet, not a copy: it is valid only as long as the packet's text is.
    std::string_view data;
};

// For 1000,4:deadbeef the comma is at 4 and the colon at 6, which gives address 0x1000, length 4
// and the data deadbeef. A colon that is missing when data is wanted, or present when it is not,
// makes the span malformed. Only the first colon after the comma separates, so binary data may
// contain more of them.
std::optional<Span> parseSpan(std::string_view text, bool withData) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::size_t colon = text.find(':', comma);
    if (withData != (colon != std::string_view::npos)) return std::nullopt;
    const std::optional<std::uint64_t> address = parseHex(text.substr(0, comma));
    const std::optional<std::uint64_t> length =
        parseHex(text.substr(comma + 1, withData ? colon - comma - 1 : std::string_view::npos));
    if (!address || !length) return std::nullopt;
    return Span{*address, *length, withData ? text.substr(colon + 1) : std::string_view()};
}

// Register values travel lowest byte first: 0x12345678 with 32 bits gives 78563412.
std::string littleEndianHex(std::uint64_t value, unsigned bits) {
    std::string text;
    for (unsigned byte = 0; byte < bits / 8; ++byte) text += hexByte(static_cast<unsigned>(value >> (8 * byte)));
    return text;
}

// The reverse of littleEndianHex. It starts at the last byte, so that the first one ends up
// lowest: 78 56 34 12 gives 0x12345678.
std::uint64_t fromLittleEndian(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t value = 0;
    for (std::size_t index = bytes.size(); index-- > 0;) value = value << 8 | bytes[index];
    return value;
}

// Signal 5 without an extra part gives T05thread:1;. The extra part must bring its own semicolon,
// and the signal must stay two digits right after the T, because resume cuts it out from there.
std::string stopWithSignal(int signal, std::string_view extra = {}) {
    return StopPrefix + hexByte(static_cast<unsigned>(signal)) + std::string(extra) + std::string(ThreadPart);
}

// The part's name tells gdb which kind of watchpoint was hit, and the address which one: a write
// watch at 0x8000 gives watch:8000;.
std::string watchPart(const emulator::StepStop& stop) {
    const std::string_view kind = stop.watchKind == emulator::WatchKind::Write  ? WatchPart
                                  : stop.watchKind == emulator::WatchKind::Read ? ReadWatchPart
                                                                                : AccessWatchPart;
    return std::string(kind) + hexNumber(stop.watchedAddress) + ";";
}

}  // namespace

int signalOfFault(const emulator::CallOutcome& outcome, TargetPlatform platform) {
    using emulator::FaultKind;
    switch (outcome.faultKind) {
        case FaultKind::MissingInstruction:
            return SignalIllegal;
        case FaultKind::BudgetExhausted:
            return SignalCpuLimit;
        case FaultKind::Exception: {
            // For an exception this field carries the exception's number, not an address.
            const std::uint64_t number = outcome.faultAddress;
            // The same number means different things on the two cores, so the platform is asked
            // first: 12 is a bus error on a MIPS core, but on CMM2 it goes on to the tests below.
            const bool unaligned = platform == TargetPlatform::CMM2
                                       ? number == ArmDataAbort
                                       : number == MipsLoadAddressError || number == MipsStoreAddressError;
            if (unaligned) return SignalBus;
            if (platform == TargetPlatform::MMPlus && number == MipsOverflow) return SignalFloatingPoint;
            // The emulator's own errors come without a number, named by their text.
            if (outcome.faultWhat.find(EmulatorUnaligned) != std::string::npos) return SignalBus;
            if (outcome.faultWhat.find(EmulatorInvalidInstruction) != std::string::npos) return SignalIllegal;
            // An exception without a number and without a known text counts as a bad memory
            // access; a number that no test above knows is told as a plain trap.
            return number == 0 ? SignalSegmentation : SignalTrap;
        }
        default:
            return SignalSegmentation;
    }
}

// gdb asks for the last stop as soon as it connects, before anything has run, so a trap stands
// ready as the answer. The stepped call is held by reference and must outlive the session.
DebugSession::DebugSession(emulator::SteppedCall& call, std::uint32_t codeOffset)
    : call(call), codeOffset(codeOffset), lastStop(stopWithSignal(SignalTrap)) {}

std::optional<std::string> DebugSession::handle(std::string_view packet) {
    // This has to come first: front() needs at least one character, and substr(1) throws on an
    // empty view.
    if (packet.empty()) return std::string(Unsupported);
    const std::string_view arguments = packet.substr(1);
    switch (packet.front()) {
        case '?':
            return lastStop;
        case 'g':
            return readRegisters();
        case 'G':
            return writeRegisters(arguments);
        case 'p':
            return readRegister(arguments);
        case 'P':
            return writeRegister(arguments);
        case 'm':
            return readMemory(arguments);
        case 'M':
            return writeMemory(arguments, false);
        case 'X':
            return writeMemory(arguments, true);
        // What follows the letter is ignored in these four: no signal is delivered to the block
        // and no new address is set.
        case 'c':
        case 'C':
            return resume(false);
        case 's':
        case 'S':
            return resume(true);
        case 'Z':
            return changePoint(arguments, true);
        case 'z':
            return changePoint(arguments, false);
        // Choosing a thread and asking whether it is alive both succeed, whatever thread is named,
        // as the block has just one.
        case 'H':
        case 'T':
            return std::string(Ok);
        // Detaching only changes the state; the block does not run on until runToEnd is called.
        case 'D':
            state = SessionState::Detached;
            return std::string(Ok);
        case 'k':
            state = SessionState::Killed;
            // The protocol has no reply to k, hence nullopt; vKill below does the same but is
            // answered.
            return std::nullopt;
        case 'v':
            if (packet == ContinueQuery) return std::string(ContinueActions);
            if (packet.starts_with(ContinuePrefix)) return resumeByAction(packet.substr(ContinuePrefix.size()));
            if (packet.starts_with(KillPrefix)) {
                state = SessionState::Killed;
                return std::string(Ok);
            }
            return std::string(Unsupported);
        case 'q':
        case 'Q':
            return query(packet);
        default:
            return std::string(Unsupported);
    }
}

std::string DebugSession::query(std::string_view packet) {
    for (const FixedAnswer& fixed : FixedAnswers) {
        if (packet == fixed.query || (fixed.prefix && packet.starts_with(fixed.query))) return std::string(fixed.answer);
    }
    if (packet == NoAckQuery) {
        noAck = true;
        return std::string(Ok);
    }
    if (packet == OffsetsQuery) {
        // Code, data and bss moved together, so one offset serves for all three: 0x1000 gives
        // Text=1000;Data=1000;Bss=1000. gdb adds it to the addresses in the ELF file.
        const std::string offset = hexNumber(codeOffset);
        return std::string(TextOffset) + offset + std::string(DataOffset) + offset + std::string(BssOffset) + offset;
    }
    if (packet.starts_with(FeaturesRead)) return readFeatures(packet.substr(FeaturesRead.size()));
    return std::string(Unsupported);
}

// qXfer:features:read:target.xml:OFFSET,LENGTH: a part of the description, 'l' on the last.
std::string DebugSession::readFeatures(std::string_view annexAndSpan) const {
    if (!annexAndSpan.starts_with(TargetAnnex)) return std::string(UnknownAnnex);
    const std::optional<Span> span = parseSpan(annexAndSpan.substr(TargetAnnex.size()), false);
    if (!span) return std::string(Malformed);
    const std::string text = targetDescription(call.call.platform);
    // An offset at or past the end gets the end mark with no text. It also keeps substr below from
    // throwing.
    if (span->address >= text.size()) return std::string(LastPart);
    const std::size_t length = std::min<std::uint64_t>(span->length, MaxPacketSize / 2);
    const std::string part = text.substr(span->address, length);
    // With a text of 700 characters, 0,200 asks for 512 and gets m and those 512; 200,200 then
    // gets l and the remaining 188. gdb goes on asking until it sees the l.
    return std::string(span->address + part.size() >= text.size() ? LastPart : MorePart) + part;
}

std::string DebugSession::readRegisters() const {
    std::string text;
    const std::vector<emulator::DebugRegister>& registers = emulator::debugRegisters(call.call.platform);
    for (std::size_t number = 0; number < registers.size(); ++number) {
        const std::optional<std::uint64_t> value = call.readRegister(number);
        // The reply does not name its registers, so gdb tells them apart by position. One that
        // cannot be read must still fill its full width: 32 bits become eight x.
        text += value ? littleEndianHex(*value, registers[number].bits) : std::string(registers[number].bits / 4, 'x');
    }
    return text;
}

std::string DebugSession::writeRegisters(std::string_view hex) {
    const std::vector<emulator::DebugRegister>& registers = emulator::debugRegisters(call.call.platform);
    std::size_t at = 0;
    // A packet that ends between two registers is accepted and leaves the later ones unchanged;
    // one that ends inside a register is malformed.
    for (std::size_t number = 0; number < registers.size() && at < hex.size(); ++number) {
        const std::size_t width = registers[number].bits / 4;
        const std::string_view digits = hex.substr(at, width);
        at += width;
        if (digits.size() != width) return std::string(Malformed);
        // A register that readRegisters sent as x comes back the same way and keeps its value.
        // This must precede the parsing, which would refuse the x.
        if (digits.find('x') != std::string_view::npos) continue;
        const std::optional<std::vector<std::uint8_t>> bytes = parseHexBytes(digits);
        if (!bytes) return std::string(Malformed);
        call.writeRegister(number, fromLittleEndian(*bytes));
    }
    return std::string(Ok);
}

std::string DebugSession::readRegister(std::string_view arguments) const {
    const std::optional<std::uint64_t> number = parseHex(arguments);
    const std::vector<emulator::DebugRegister>& registers = emulator::debugRegisters(call.call.platform);
    // The number is hexadecimal and is an index into the platform's register list: p10 asks for
    // entry 16.
    if (!number || *number >= registers.size()) return std::string(Malformed);
    const std::optional<std::uint64_t> value = call.readRegister(*number);
    const unsigned bits = registers[*number].bits;
    return value ? littleEndianHex(*value, bits) : std::string(bits / 4, 'x');
}

std::string DebugSession::writeRegister(std::string_view arguments) {
    const std::size_t equals = arguments.find('=');
    if (equals == std::string_view::npos) return std::string(Malformed);
    const std::optional<std::uint64_t> number = parseHex(arguments.substr(0, equals));
    const std::vector<emulator::DebugRegister>& registers = emulator::debugRegisters(call.call.platform);
    if (!number || *number >= registers.size()) return std::string(Malformed);
    const std::optional<std::vector<std::uint8_t>> bytes = parseHexBytes(arguments.substr(equals + 1));
    // The value must have the register's exact width, so a 32-bit register takes eight digits, no
    // fewer and no more.
    if (!bytes || bytes->size() != registers[*number].bits / 8) return std::string(Malformed);
    return call.writeRegister(*number, fromLittleEndian(*bytes)) ? std::string(Ok) : std::string(Malformed);
}

std::string DebugSession::readMemory(std::string_view arguments) const {
    const std::optional<Span> span = parseSpan(arguments, false);
    if (!span) return std::string(Malformed);
    // Each byte takes two digits in the reply, hence half the packet size. The protocol allows an
    // answer shorter than the request, and gdb then asks for the rest.
    const std::size_t length = std::min<std::uint64_t>(span->length, MaxPacketSize / 2);
    // Without this, a request for no bytes would give an empty result and be told as NoMemory
    // below.
    if (length == 0) return {};
    const std::vector<std::uint8_t> bytes = call.readMemory(span->address, length);
    return bytes.empty() ? std::string(NoMemory) : hexBytes(bytes);
}

std::string DebugSession::writeMemory(std::string_view arguments, bool binary) {
    const std::optional<Span> span = parseSpan(arguments, true);
    if (!span) return std::string(Malformed);
    const std::optional<std::vector<std::uint8_t>> bytes = binary ? parseBinary(span->data) : parseHexBytes(span->data);
    // The length counts decoded bytes, so an escaped pair in an X packet counts as one.
    if (!bytes || bytes->size() != span->length) return std::string(Malformed);
    // gdb asks with an empty X whether the packet is known.
    if (bytes->empty()) return std::string(Ok);
    return call.writeMemory(span->address, *bytes) ? std::string(Ok) : std::string(NoMemory);
}

// Z0/z0 and Z1/z1: breakpoints (gdb's kind, the instruction's size, does not matter here);
// Z2, Z3, Z4: watchpoints on writes, reads and both.
std::string DebugSession::changePoint(std::string_view arguments, bool insert) {
    // Z0,1000,4 arrives here as 0,1000,4: the type is at 0, its comma at 1, and the span starts at
    // 2.
    if (arguments.size() < 2 || arguments[1] != ',') return std::string(Malformed);
    const char type = arguments[0];
    const std::optional<Span> span = parseSpan(arguments.substr(2), false);
    // Checked before the casts, which would otherwise cut 0x100001000 down to 0x1000 and set a
    // point somewhere else.
    if (!span || span->address > UINT32_MAX || span->length > UINT32_MAX) return std::string(Malformed);
    const auto address = static_cast<std::uint32_t>(span->address);
    if (type == '0' || type == '1') {
        const bool hardware = type == '1';
        // An equal point is removed in both cases. A repeated insert therefore leaves one entry,
        // and removing a point that is not there still succeeds. The hardware flag takes part, so
        // z0 does not remove a Z1 at the same address.
        std::erase_if(breakpoints,
                      [&](const Breakpoint& point) { return point.address == address && point.hardware == hardware; });
        if (insert) breakpoints.push_back({address, hardware});
        return std::string(Ok);
    }
    if (type < '2' || type > '4') return std::string(Unsupported);
    const emulator::WatchKind kind = type == '2'   ? emulator::WatchKind::Write
                                     : type == '3' ? emulator::WatchKind::Read
                                                   : emulator::WatchKind::Access;
    const auto size = static_cast<std::uint32_t>(span->length);
    // Address, size and kind together identify a watchpoint: a write and a read watch on the same
    // four bytes are two entries, removed separately.
    std::erase_if(watches, [&](const emulator::Watch& watch) {
        return watch.address == address && watch.size == size && watch.kind == kind;
    });
    if (insert) watches.push_back({address, size, kind});
    return std::string(Ok);
}

// vCont's first action counts: the block has one thread.
std::string DebugSession::resumeByAction(std::string_view actions) {
    if (actions.empty()) return std::string(Malformed);
    // Only the action's letter is looked at; a signal or thread after it is ignored, so s:1;c
    // steps.
    switch (actions.front()) {
        case 'c':
        case 'C':
            return resume(false);
        case 's':
        case 'S':
            return resume(true);
        default:
            return std::string(Malformed);
    }
}

std::string DebugSession::resume(bool step) {
    if (state == SessionState::Faulted) {
        // The fault stands: the run ends with its signal.
        state = SessionState::Ended;
        // The two signal digits are taken from the remembered stop: T0bthread:1; becomes X0b,
        // which tells gdb that signal 11 ended the program.
        return EndedPrefix + lastStop.substr(1, 2);
    }
    emulator::ResumeRequest request;
    request.step = step;
    // Both kinds of breakpoint are given to the emulator as plain addresses; the hardware flag
    // matters again only when stopReply names the reason. The request is built anew each time, so
    // points changed since the last stop take effect.
    for (const Breakpoint& point : breakpoints) request.breakpoints.push_back(point.address);
    request.watches = watches;
    // A slice is a pause with nothing to tell gdb. It gives the loop a chance to notice an
    // interrupt in a block that would otherwise run on; without one, the same request is resumed.
    for (;;) {
        const emulator::StepStop stop = call.resume(request);
        // Kept as well as returned, so that a later ? repeats this stop.
        if (stop.kind != emulator::StopKind::Slice) return lastStop = stopReply(stop);
        if (interrupted && interrupted()) return lastStop = interruptReply();
    }
}

// The state is left as it is, so the next resume continues the block from where it was
// interrupted.
std::string DebugSession::interruptReply() const { return stopWithSignal(SignalInterrupt); }

std::string DebugSession::stopReply(const emulator::StepStop& stop) {
    switch (stop.kind) {
        case emulator::StopKind::Breakpoint: {
            // The stop does not tell which breakpoint was hit, so it is looked up by the program
            // counter. Where both kinds stand at one address, hardware is reported.
            const std::uint32_t pc = call.programCounter();
            const bool hardware = std::any_of(breakpoints.begin(), breakpoints.end(), [&](const Breakpoint& point) {
                return point.address == pc && point.hardware;
            });
            return stopWithSignal(SignalTrap, hardware ? HardwareBreakPart : SoftwareBreakPart);
        }
        case emulator::StopKind::Watched:
            return stopWithSignal(SignalTrap, watchPart(stop));
        case emulator::StopKind::Returned:
            // The state is set before the reply is built, so the caller can tell a finished block
            // from a stopped one without reading the text.
            state = SessionState::Returned;
            return std::string(call.outcome().returned ? ReturnedReply : ReturnedWithFaultReply);
        case emulator::StopKind::Faulted:
            // The block stays open to inspection after a fault: registers and memory can still be
            // read, and only the next resume ends the run.
            state = SessionState::Faulted;
            return stopWithSignal(signalOfFault(call.outcome(), call.call.platform));
        // A finished step is a plain trap without a reason. Slices do not get here from resume,
        // whose loop keeps them back.
        case emulator::StopKind::Step:
        case emulator::StopKind::Slice:
            break;
    }
    return stopWithSignal(SignalTrap);
}

// The request is given no breakpoints or watchpoints, so those that gdb left behind are not passed
// on. One resume may cover only a slice, hence the loop; a call that has already ended is not
// resumed.
void DebugSession::runToEnd() {
    emulator::ResumeRequest request;
    while (!call.ended) call.resume(request);
}

}  // namespace gdb
