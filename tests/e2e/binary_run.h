#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs the real elf2bas as a build step runs it: no terminal, standard output and standard
// error on pipes of their own, standard input from /dev/null (or a pipe that stays open, to
// show that nothing waits for it, or a text), and no display, so that no clipboard program is started.
struct BinaryRunOptions {
    std::string program;                      // empty: elf2bas; found on PATH when it has no '/'
    std::vector<std::string> arguments;       // after the program's name
    std::filesystem::path workingDirectory;   // empty: ours
    bool inputHeldOpen = false;
    std::optional<std::string> input;         // given: standard input is this text, then its end
};

struct BinaryRun {
    int exitCode = -1;  // -1: did not end by exit (killed, or no end in time)
    std::string out;
    std::string err;
};

BinaryRun runBinary(const BinaryRunOptions& options);

// The same with the arguments alone, in a working folder.
BinaryRun runElf2bas(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory = {});
