#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "job/job_enums.h"
#include "emulator/argument_bytes.h"

// One call of a block's code in a CPU emulator, as the interpreter makes it: the words stored at
// some address, the arguments passed as pointers to memory of their own (the first four in the
// argument registers, the rest on the stack, as the C calling convention puts them), and a
// return address that ends the run. Anything the code touches besides its own words, the
// arguments and its stack counts as a fault, as does running out of its budget.
namespace emulator {

// As many arguments as the interpreter passes to a CSUB or CFUNCTION.
inline constexpr std::size_t MaxArguments = 10;
inline constexpr std::uint64_t DefaultInstructionBudget = 200000;

struct EmulatedCall {
    TargetPlatform platform = TargetPlatform::None;
    std::vector<std::uint32_t> words;  // the block's words from the one it is stored at
    std::uint32_t loadAddress = 0;     // where the first word lies; a multiple of 4
    std::uint32_t entryOffset = 0;     // the entry point, in bytes from the first word
    std::vector<Bytes> arguments;      // what each pointer argument points at
    std::uint64_t instructionBudget = DefaultInstructionBudget;
    // Code of the interpreter's own that the block may call through a pointer it is given (a
    // service of the interpreter, say), stored at interpreterAddress; none when empty.
    std::vector<std::uint32_t> interpreterWords;
    std::uint32_t interpreterAddress = 0;
};

enum class FaultKind {
    None,
    ReadOutside,         // a load from memory that is none of the block's, its arguments' or its stack's
    WriteOutside,        // a store to such memory
    WriteIntoBlock,      // a store into the block's own words
    JumpOutside,         // code run anywhere but in the block (and the return address)
    MissingInstruction,  // an instruction the core does not have
    BudgetExhausted,     // no return within the instruction budget
    RegisterChanged,     // a return with a register changed that the caller keeps across calls
    Exception,           // any other exception of the processor
    Setup,               // the emulator could not be made ready
};

// Where memory lies in an emulated call: the ranges of the arguments and the stack, so that a
// fault address can be told in their terms.
struct MemoryRange {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    bool contains(std::uint64_t address) const { return address >= start && address < std::uint64_t{start} + size; }
};

struct CallOutcome {
    bool returned = false;
    // r0:r1 (ARM) or v0:v1 (MIPS): a long long result, low word first.
    std::uint64_t result = 0;
    std::vector<Bytes> arguments;  // the argument memory after the call
    std::string fault;             // what went wrong and where, when it did not return
    std::string faultWhat;         // what went wrong, without where
    FaultKind faultKind = FaultKind::None;
    std::uint64_t faultAddress = 0;  // the data address, or the address jumped to
    std::uint64_t faultPc = 0;       // the instruction that faulted (for a jump: the one that jumped)
    std::vector<MemoryRange> argumentRanges;
    MemoryRange stack;
};

CallOutcome runCall(const EmulatedCall& call);

// Whether this build can run blocks: false where it was built without the emulator library.
bool emulatorBuiltIn();

// Why no block can run here (the library is missing, say); empty when blocks can run.
std::string emulatorUnavailable();

}  // namespace emulator
