#pragma once
#include <cstdint>
#include <string>

#include "emulator/code_layout.h"
#include "emulator/elf_facts.h"
#include "emulator/emulated_call.h"

// A fault of a run told in the user's terms, in one line: what happened and at which address,
// the byte of the block, the function and C line of the instruction, and for an address that is
// the link address of the block's own words, that the code reached it by absolute address and
// what to change in the build.
namespace emulator {

std::string explainFault(const CallOutcome& outcome, std::uint32_t loadAddress, const CodeLayout& layout,
                         const ElfFacts& facts, std::uint64_t instructionBudget);

std::string hexAddress(std::uint64_t address);

}  // namespace emulator
