#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "job/job_enums.h"
#include "emulator/call_text.h"
#include "emulator/emulated_call.h"

struct ConversionJob;

// A converted block called as the interpreter calls it, twice: stored at two addresses that are
// not its link address, in different regions of memory. What the call leaves is printed in
// BASIC's notation, one line each: the result of a CFUNCTION, then every argument; runs that
// disagree, and faults, are told one line each.
namespace emulator {

// Enough for any loop over a BASIC string or an array of some thousand elements.
inline constexpr std::uint64_t DefaultRunSteps = 10000000;

enum class RunVerdict {
    Agreed,   // both runs returned and left the same values
    Failed,   // a run faulted, or the two disagree
    BadCall,  // the call names no block, or not in the block's form
};

struct RunReport {
    RunVerdict verdict = RunVerdict::Failed;
    std::vector<std::string> values;    // for standard output
    std::vector<std::string> problems;  // for standard error, without the program's prefix
};

// The job must have converted (openElf and generate) with its text kept in outputText.
RunReport runConvertedBlock(ConversionJob& job, const CallText& call, std::uint64_t instructionBudget);

// The first of the two runs set up as runConvertedBlock sets it up, but not made: for a debugger
// that makes it by steps. Nothing when the call names no block, or not in its form; the report
// then says why.
struct PreparedRun {
    EmulatedCall call;
    // Where the ELF file's code lies in the run: load address minus link address, modulo 2^32.
    std::uint32_t codeOffset = 0;
};
std::optional<PreparedRun> prepareFirstRun(const ConversionJob& job, const CallText& call,
                                           std::uint64_t instructionBudget, RunReport& report);

// What the first run left, told as runConvertedBlock tells it: Agreed with the value lines
// when it returned, else Failed with the fault explained.
RunReport reportOfFirstRun(ConversionJob& job, const CallText& call, const CallOutcome& outcome,
                           std::uint64_t instructionBudget);

// The two addresses a block is stored at, for a target.
std::vector<std::uint32_t> runAddressesFor(TargetPlatform platform);

}  // namespace emulator
