/*
 * Runs the elf2bas binary as a background child and collects what it wrote. The constructor forks,
 * points the child's output at two files and polls the error file until the connect line yields
 * the command and the port; finish() then polls for the exit and reads both files. The field child
 * holds the pid until the process is reaped and -1 after that, so the destructor kills and reaps
 * only a child that has not been waited for.
 */
#include "gdb/served_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto StartBound = std::chrono::seconds{20};
constexpr auto EndBound = std::chrono::seconds{30};
constexpr auto PollPause = std::chrono::milliseconds{10};

}  // namespace

ServedRun::ServedRun(const std::vector<std::string>& arguments) {
    const std::string out = folder.file("out").string();
    const std::string err = folder.file("err").string();
    child = fork();
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv{const_cast<char*>(ELF2BAS_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and buffered output inherited
        // from the test process.
        _exit(127);
    }
    // The line end in the pattern keeps a half-written line from matching; group 1 is the command,
    // group 2 the port's digits.
    static const std::regex connectLine("waiting for the debugger: (.*target remote localhost:([0-9]+)'.*)\n");
    const auto deadline = Clock::now() + StartBound;
    while (Clock::now() < deadline) {
        firstLines = readFileBytes(err);
        std::smatch match;
        if (std::regex_search(firstLines, match, connectLine)) {
            command = match[1].str();
            port = static_cast<std::uint16_t>(std::stoul(match[2].str()));
            return;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(PollPause);
    }
}

ServedRun::~ServedRun() {
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

BinaryRun ServedRun::finish() {
    BinaryRun run;
    const auto deadline = Clock::now() + EndBound;
    int status = 0;
    while (child > 0 && Clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        std::this_thread::sleep_for(PollPause);
    }
    run.out = readFileBytes(folder.file("out"));
    run.err = readFileBytes(folder.file("err"));
    return run;
}

BinaryRun runGdb(const std::string& command, const std::vector<std::string>& commands) {
    // The command carries shell quotes of its own, so sh has to split it; the added commands go in
    // single quotes and must contain none.
    std::string line = command + " -batch -nx -ex 'set confirm off'";
    for (const std::string& each : commands) line += " -ex '" + each + "'";
    BinaryRunOptions options;
    options.program = "sh";
    options.arguments = {"-c", line};
    return runBinary(options);
}
