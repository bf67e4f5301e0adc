#include "emulator/emulated_call.h"

// A build without the emulator library: nothing runs, and the caller says so.
namespace emulator {

CallOutcome runCall(const EmulatedCall&) {
    CallOutcome outcome;
    outcome.fault = "this build has no CPU emulator";
    outcome.faultKind = FaultKind::Setup;
    return outcome;
}

bool emulatorBuiltIn() { return false; }

}  // namespace emulator
