/*
 * Forks a child that runs a function with its standard input and output on two pipes, and gathers
 * what it prints and its exit status in the parent. The parent sends the whole input, closes that
 * pipe, reads to end of file and only then waits for the child.
 */
#include "support/captured_run.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace {

[[noreturn]] void runChild(const std::function<int()>& body, int inputEnd, int outputEnd) {
    setsid();
    dup2(inputEnd, STDIN_FILENO);
    dup2(outputEnd, STDOUT_FILENO);
    close(inputEnd);
    close(outputEnd);
    const int code = body();
    std::cout.flush();
    std::fflush(nullptr);
    // Skips the exit handlers inherited from the parent, which is why the output is flushed by
    // hand first.
    _exit(code);
}

}  // namespace

CapturedRun runWithoutTerminal(const std::function<int()>& body, const std::string& input) {
    int inputPipe[2];
    int outputPipe[2];
    if (pipe(inputPipe) != 0 || pipe(outputPipe) != 0) throw std::runtime_error("pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        close(inputPipe[1]);
        close(outputPipe[0]);
        runChild(body, inputPipe[0], outputPipe[1]);
    }
    close(inputPipe[0]);
    // While the parent held this write end open, its read loop would never see end of file.
    close(outputPipe[1]);
    signal(SIGPIPE, SIG_IGN);  // a child that ends before reading its input must not end us
    // The inputs of these tests are far below a pipe's capacity, so writing first cannot block.
    ssize_t written = write(inputPipe[1], input.data(), input.size());
    (void)written;
    close(inputPipe[1]);

    CapturedRun run;
    char buffer[4096];
    for (ssize_t count; (count = read(outputPipe[0], buffer, sizeof buffer)) != 0;) {
        if (count < 0) break;
        run.output.append(buffer, static_cast<std::size_t>(count));
    }
    close(outputPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}
#endif
