#pragma once
// The emulated call of the program itself, under the names the emulation tests use.
#include "emulator/emulated_call.h"

using emulator::CallOutcome;
using emulator::EmulatedCall;
using emulator::runCall;
