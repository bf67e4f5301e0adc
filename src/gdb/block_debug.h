#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "emulator/block_run.h"
#include "job/job_enums.h"
#include "gdb/serve_connection.h"

struct ConversionJob;

// --run CALL --gdb: the first run of --run, set up as --run sets it up and stopped before its
// first instruction, served to a debugger on the loopback interface. What it leaves is told as
// --run tells it, from that one run.
namespace gdb {

struct DebugOptions {
    std::uint16_t port = 0;         // 0: a free one
    std::string elfPath;            // for the command that connects
    std::chrono::milliseconds idle = IdleLimit;
    // Lines for the user while the run goes on (standard error), without the program's prefix.
    std::function<void(std::string_view)> tell;
};

emulator::RunReport debugFirstRun(ConversionJob& job, const emulator::CallText& call,
                                  std::uint64_t instructionBudget, const DebugOptions& options);

// `gdb-multiarch -ex 'target remote localhost:PORT' FILE`, FILE quoted for a POSIX shell. For
// MM+ with -readnow: gdb's quick index of a MIPS file misses the C lines of kseg0 addresses
// (where the block runs) until something else has read them.
std::string connectCommand(std::uint16_t port, std::string_view elfPath, TargetPlatform platform);

}  // namespace gdb
