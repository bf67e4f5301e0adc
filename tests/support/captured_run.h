#pragma once
#include <functional>
#include <string>

// Runs a piece of the program in a child process that has no terminal at all (a session of its
// own, standard input and output on pipes), as under CI or in a pipeline: key reads then report
// no key at once, and nothing is coloured or cleared. POSIX only.
struct CapturedRun {
    int exitCode = -1;   // the body's result, or -1 when the child did not end normally
    std::string output;  // everything written to standard output, as bytes
};

CapturedRun runWithoutTerminal(const std::function<int()>& body, const std::string& input = {});
