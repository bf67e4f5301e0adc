#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "emulator/block_run.h"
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

emulator::RunReport debugFirstRun(const ConversionJob& job, const emulator::CallText& call,
                                  std::uint64_t instructionBudget, const DebugOptions& options);

// `gdb-multiarch -ex 'target remote localhost:PORT' FILE`, FILE quoted for a POSIX shell.
std::string connectCommand(std::uint16_t port, std::string_view elfPath);

}  // namespace gdb
