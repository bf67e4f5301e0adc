#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "job/job_enums.h"
#include "emulation/argument_bytes.h"
#include "emulation/block_image.h"

// One call of an example's function: the arguments BASIC would pass, and the same C function
// built for the host, which gives the results the block must give.
struct FunctionCall {
    std::string function;
    std::vector<Bytes> arguments;
    // Runs the host's function on the arguments (changing them as the block would) and gives its
    // result; a CSUB's result is not compared.
    std::function<std::uint64_t(std::vector<Bytes>&)> host;
    bool hasResult = false;
};

// The link address of .text, another word-aligned address in the same MiB, and one in another
// region of memory.
std::vector<std::uint32_t> loadAddressesFor(TargetPlatform platform);

// Stores the words at every load address in turn, calls the entry and expects it to return with
// the host's result and to leave the argument memory as the host's function leaves it.
void expectHostResults(TargetPlatform platform, const std::vector<std::uint32_t>& words, std::uint32_t entryOffset,
                       const FunctionCall& call);

// The three ways a toolbox's functions are run, each against the host: every JOIN block alone
// but the one that calls another (alone, its call lands outside it); the JOIN blocks laid out
// back to back, as the call rewrite assumes; and every function inside the MERGE block, entered
// at its offset from the function table.
void expectJoinBlocksAloneGiveHostResults(TargetPlatform platform, const std::string& basic,
                                          const std::vector<FunctionCall>& calls, const std::string& callsAnother);
void expectJoinLayoutGivesHostResults(TargetPlatform platform, const std::string& basic,
                                      const std::vector<FunctionCall>& calls);
void expectMergeFunctionsGiveHostResults(TargetPlatform platform, const std::string& basic,
                                         const std::string& functionInfo, const std::vector<FunctionCall>& calls);
