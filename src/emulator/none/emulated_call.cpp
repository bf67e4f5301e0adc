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
