#pragma once
// The argument memory of the program's emulated call, under the names the emulation tests use.
#include "emulator/argument_bytes.h"

using emulator::as;
using emulator::basicString;
using emulator::Bytes;
using emulator::bytesOf;
using emulator::floats;
using emulator::integers;
