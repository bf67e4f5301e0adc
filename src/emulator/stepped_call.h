#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emulator/emulated_call.h"

// A call run the way a debugger runs it: set up as runCall sets it up, stopped before its first
// instruction, then resumed a step or a stretch at a time, with its registers and its memory
// (the block, its arguments and its stack, nothing else) open to reading and writing between
// stops. The instruction budget counts across all resumes.
namespace emulator {

// A register as debuggers name and number it; the order of the table is its number.
struct DebugRegister {
    const char* name;
    unsigned bits;
    const char* type;   // "int", "code_ptr", "data_ptr", "ieee_double", ...
    const char* group;  // empty: the general registers
};

// CMM2: r0-r12, sp, lr, pc, xpsr, d0-d15, fpscr (the core and the VFP of a Cortex-M7).
// MM+: r0-r31, status, lo, hi, badvaddr, cause, pc, f0-f31, fcsr, fir: the last 34 are those
// of an FPU that the core lacks and are never available, nor are badvaddr and cause.
const std::vector<DebugRegister>& debugRegisters(TargetPlatform platform);

enum class WatchKind { Write, Read, Access };

struct Watch {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    WatchKind kind = WatchKind::Write;
    bool covers(std::uint64_t start, std::uint64_t length) const {
        return start < std::uint64_t{address} + size && start + length > address;
    }
};

enum class StopKind {
    Step,        // one instruction ran (on MIPS a branch and its delay slot count as one)
    Breakpoint,  // before an instruction with a breakpoint
    Watched,     // after an instruction that touched watched memory
    Slice,       // a stretch of instructions ran: a chance to look for an interrupt
    Returned,    // the block returned; outcome() tells what it left
    Faulted,     // the run cannot go on; outcome() tells why
};

struct ResumeRequest {
    bool step = false;
    std::vector<std::uint32_t> breakpoints;
    std::vector<Watch> watches;
    std::uint64_t slice = 1u << 20;  // instructions between two Slice stops while running on
};

struct StepStop {
    StopKind kind = StopKind::Faulted;
    std::uint64_t watchedAddress = 0;  // Watched: the address touched, inside the watch
    WatchKind watchKind = WatchKind::Write;
};

struct Emulation;

struct SteppedCall {
    EmulatedCall call;
    std::unique_ptr<Emulation> emulation;
    std::string problem;  // why the call could not be set up; empty once it is
    bool ended = false;   // after Returned or Faulted nothing resumes

    explicit SteppedCall(const EmulatedCall& call);
    ~SteppedCall();
    SteppedCall(const SteppedCall&) = delete;
    SteppedCall& operator=(const SteppedCall&) = delete;

    StepStop resume(const ResumeRequest& request);
    // The result registers, the arguments and the fault, as runCall gives them; when the block
    // returned, the registers it keeps for the caller are checked as runCall checks them.
    CallOutcome outcome() const;

    std::uint32_t programCounter() const;
    // By the number of debugRegisters; nothing for a register the core lacks.
    std::optional<std::uint64_t> readRegister(std::size_t number) const;
    bool writeRegister(std::size_t number, std::uint64_t value);
    // The bytes from address on that lie in the emulated memory, as many as are there in a row:
    // the block's words (and the zeros beside them on the pages they lie on), the arguments,
    // the stack.
    std::vector<std::uint8_t> readMemory(std::uint64_t address, std::size_t size) const;
    // Whether all of them lie there (then they are written).
    bool writeMemory(std::uint64_t address, const std::vector<std::uint8_t>& bytes);
};

}  // namespace emulator
