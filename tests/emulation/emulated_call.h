#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "console/job_enums.h"

// One call of a block's code in a CPU emulator, as the interpreter makes it: the words stored at
// some address, the arguments passed as pointers to memory of their own in the first argument
// registers, and a return address that ends the run. Anything the code touches besides its own
// words, the arguments and its stack counts as a fault, as does running out of its budget.

struct EmulatedCall {
    TargetPlatform platform = TargetPlatform::None;
    std::vector<std::uint32_t> words;  // the block's words from the one it is stored at
    std::uint32_t loadAddress = 0;     // where the first word lies; a multiple of 4
    std::uint32_t entryOffset = 0;     // the entry point, in bytes from the first word
    std::vector<std::vector<std::uint8_t>> arguments;  // what each pointer argument points at
    std::uint64_t instructionBudget = 200000;
    // Code of the interpreter's own that the block may call through a pointer it is given (a
    // service of the interpreter, say), stored at interpreterAddress; none when empty.
    std::vector<std::uint32_t> interpreterWords;
    std::uint32_t interpreterAddress = 0;
};

struct CallOutcome {
    bool returned = false;
    // r0:r1 (ARM) or v0:v1 (MIPS): a long long result, low word first.
    std::uint64_t result = 0;
    std::vector<std::vector<std::uint8_t>> arguments;  // the argument memory after the call
    std::string fault;  // what went wrong and where, when it did not return
};

CallOutcome runCall(const EmulatedCall& call);
