/*
 * Runs no instruction: runCall and a SteppedCall's outcome both carry the same text with
 * FaultKind::Setup, so a caller handles them like a call that could not be set up.
 */
#include "emulator/emulated_call.h"

// A build without the emulator library: nothing runs, and the caller says so.
namespace emulator {

namespace {

std::string outcomeText() { return "this build has no CPU emulator"; }

}  // namespace

CallOutcome runCall(const EmulatedCall&) {
    CallOutcome outcome;
    outcome.fault = outcomeText();
    outcome.faultKind = FaultKind::Setup;
    return outcome;
}

bool emulatorBuiltIn() { return false; }

std::string emulatorUnavailable() { return outcomeText(); }

}  // namespace emulator

#include "emulator/stepped_call.h"

namespace emulator {

// Complete though empty, because the unique_ptr in SteppedCall needs a complete type where the
// destructor is defined.
struct Emulation {};

// With ended set from the start, a debugger sees a call that is already over, and emulation stays
// null.
SteppedCall::SteppedCall(const EmulatedCall& call) : call(call), problem(outcomeText()), ended(true) {}

SteppedCall::~SteppedCall() = default;

StepStop SteppedCall::resume(const ResumeRequest&) { return {StopKind::Faulted}; }

CallOutcome SteppedCall::outcome() const { return runCall(call); }

std::uint32_t SteppedCall::programCounter() const { return 0; }

std::optional<std::uint64_t> SteppedCall::readRegister(std::size_t) const { return std::nullopt; }

bool SteppedCall::writeRegister(std::size_t, std::uint64_t) { return false; }

std::vector<std::uint8_t> SteppedCall::readMemory(std::uint64_t, std::size_t) const { return {}; }

bool SteppedCall::writeMemory(std::uint64_t, const std::vector<std::uint8_t>&) { return false; }

}  // namespace emulator
