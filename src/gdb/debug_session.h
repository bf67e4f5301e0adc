#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/stepped_call.h"

// The commands of the remote protocol, as gdb-multiarch sends them to a target of its own,
// answered from a call run by steps: registers, memory, breakpoints and watchpoints, resumes,
// and the queries gdb makes when it connects. One packet in, at most one reply out.
namespace gdb {

enum class SessionState {
    Stopped,   // between resumes: anything may be asked
    Faulted,   // stopped by a fault: what is there may be read, nothing runs on
    Returned,  // the block returned; the reply said so, and the connection ends
    Ended,     // resumed after a fault: the reply said the run ended with its signal
    Detached,  // the debugger left: the block runs on to its end without it
    Killed,    // the debugger ended the run
};

struct Breakpoint {
    std::uint32_t address = 0;
    bool hardware = false;
};

struct DebugSession {
    emulator::SteppedCall& call;
    std::uint32_t codeOffset = 0;  // load address minus link address: qOffsets
    // Polled between stretches of instructions while the block runs: whether 0x03 came.
    std::function<bool()> interrupted;

    SessionState state = SessionState::Stopped;
    bool noAck = false;
    std::string lastStop;
    std::vector<Breakpoint> breakpoints;
    std::vector<emulator::Watch> watches;

    DebugSession(emulator::SteppedCall& call, std::uint32_t codeOffset);

    // The reply to one packet's payload; nothing for a packet that gets none (k).
    std::optional<std::string> handle(std::string_view packet);

    // Whether the connection ends once the last reply is out.
    bool over() const { return state != SessionState::Stopped && state != SessionState::Faulted; }

    // After a detach: the block runs on to its end, its budget still counting.
    void runToEnd();

    // Stops the run at the debugger's request (Ctrl-C while it runs): the reply to send.
    std::string interruptReply() const;

private:
    std::string resume(bool step);
    std::string stopReply(const emulator::StepStop& stop);
    std::string query(std::string_view packet);
    std::string readFeatures(std::string_view annexAndSpan) const;
    std::string readRegisters() const;
    std::string writeRegisters(std::string_view hex);
    std::string readRegister(std::string_view arguments) const;
    std::string writeRegister(std::string_view arguments);
    std::string readMemory(std::string_view arguments) const;
    std::string writeMemory(std::string_view arguments, bool binary);
    std::string changePoint(std::string_view arguments, bool insert);
    std::string resumeByAction(std::string_view actions);
};

// The signal number (the protocol's own numbering) of the fault that ended a run.
int signalOfFault(const emulator::CallOutcome& outcome, TargetPlatform platform);

}  // namespace gdb
