#pragma once
// The block loader of the program itself, under the names the emulation tests use.
#include "emulator/block_image.h"

using emulator::BlockImage;
using emulator::functionOffsets;
using emulator::joinImages;
using emulator::joinLayout;
using emulator::JoinLayout;
using emulator::mergeImage;
