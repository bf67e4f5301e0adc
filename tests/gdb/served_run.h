#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/binary_run.h"
#include "support/test_files.h"

// elf2bas --run CALL --gdb started in the background, as a user starts it in one terminal
// before gdb in another: its standard output and standard error go to files, and the port is
// read from the line that names the command to connect with.
struct ServedRun {
    TempDir folder;
    pid_t child = -1;
    std::uint16_t port = 0;  // 0: no such line came in time
    std::string command;     // the command that connects, as the line gives it
    std::string firstLines;  // standard error up to that line

    explicit ServedRun(const std::vector<std::string>& arguments);
    ~ServedRun();
    ServedRun(const ServedRun&) = delete;
    ServedRun& operator=(const ServedRun&) = delete;

    // Waits a bounded time for the end (a run that does not end is killed: exit code -1).
    BinaryRun finish();
};

// The command that connects, run in batch mode with the commands after its own.
BinaryRun runGdb(const std::string& command, const std::vector<std::string>& commands);
