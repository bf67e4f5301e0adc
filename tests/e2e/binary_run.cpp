/*
 * Starts a program in a child process, feeds its standard input, and collects both outputs and the
 * exit code. runBinary makes the pipes and forks; startChild sets up the child and replaces it
 * with the program, while the parent closes the child's ends, writes the input and lets drain read
 * until both outputs end or the time is up. Only then is the child reaped.
 */
#include "e2e/binary_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto RunTimeout = std::chrono::seconds{120};
constexpr const char* DisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY"};

// Runs in the forked child and must not return into the test's code. It leaves with _exit, so that
// the parent's exit handlers and copied output buffers are not run or flushed twice. A caller sees
// 126 when the working folder cannot be entered and 127 when the program cannot be started.
[[noreturn]] void startChild(const BinaryRunOptions& options, int input, int output, int error) {
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    for (const char* variable : DisplayVariables) unsetenv(variable);
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    const char* program = options.program.empty() ? ELF2BAS_BINARY : options.program.c_str();
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Drains both pipes together, so that a child filling one of them never blocks; false when
// the time ran out before both ended.
bool drain(int outRead, int errRead, BinaryRun& run, Clock::time_point deadline) {
    pollfd fds[2] = {{outRead, POLLIN, 0}, {errRead, POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && Clock::now() < deadline) {
        // The wait is cut into steps of 100 ms, so that the deadline is looked at again even when
        // the child prints nothing.
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                // A read of 0 bytes means that all writers have closed the pipe; an error is
                // treated alike. poll skips negative descriptors, so the other pipe can go on
                // alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return open == 0;
}

}  // namespace

BinaryRun runBinary(const BinaryRunOptions& options) {
    int out[2];
    int err[2];
    int in[2];
    // Close-on-exec everywhere: the child keeps only the ends that dup2 puts in place, so that
    // its standard input ends when ours is closed.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return {};
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        const bool fromPipe = options.inputHeldOpen || options.input.has_value();
        startChild(options, fromPipe ? in[0] : devNull, out[1], err[1]);
    }
    // The parent has to give up its own copies of the write ends, or the reads in drain would
    // never see an end.
    close(out[1]);
    close(err[1]);
    close(in[0]);
    close(devNull);
    if (options.input) {
        // Small enough for the pipe's buffer: written whole before the child reads.
        const ssize_t written = write(in[1], options.input->data(), options.input->size());
        (void)written;
    }
    if (!options.inputHeldOpen) close(in[1]);
    BinaryRun run;
    const bool ended = drain(out[0], err[0], run, Clock::now() + RunTimeout);
    close(out[0]);
    close(err[0]);
    // Killing comes before waitpid, which would otherwise wait for a child that may never end; the
    // signal then yields the exit code -1.
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Closed only after the child has ended, so a program that waits for the end of its input runs
    // into the timeout.
    if (options.inputHeldOpen) close(in[1]);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

BinaryRun runElf2bas(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory) {
    BinaryRunOptions options;
    options.arguments = std::move(arguments);
    options.workingDirectory = workingDirectory;
    return runBinary(options);
}
