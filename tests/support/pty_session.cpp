/*
 * Starts a program on a new pseudo-terminal and drives it from the master end: keys are written to
 * it, and output collects in raw, which is searched with its escape sequences removed. The waiting
 * methods poll in rounds that read the output and reap the child without blocking, until their
 * condition holds, the child ends or a deadline passes. Once reap() has set end, the process id is
 * no longer ours, so nothing signals or waits for it again.
 */
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char Escape = '\033';
constexpr char Bell = '\a';
constexpr std::string_view TerminalClipboardIntro = "52;c;";
constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr auto PollStep = 10ms;

// Stops at 0, because poll() takes a negative timeout as no limit at all.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Runs in the forked child and leaves only through exec or _exit, so it never returns into the
// parent's code. Status 126 means the setup failed, 127 that the program could not be started.
[[noreturn]] void startChild(const PtyOptions& options) {
    for (const auto& [name, value] : options.environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    if (options.standardInput) {
        const int input = open(options.standardInput->c_str(), O_RDONLY);
        if (input < 0 || dup2(input, STDIN_FILENO) < 0) _exit(126);
        close(input);
    }
    std::vector<char*> argv;
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The end of one escape sequence that starts at `at` (an ESC), or npos when it is cut off.
std::size_t escapeEnd(std::string_view raw, std::size_t at) {
    if (at + 1 >= raw.size()) return std::string_view::npos;
    const char kind = raw[at + 1];
    // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7E is the last: the m in
    // ESC [ 3 1 m.
    if (kind == '[') {
        for (std::size_t end = at + 2; end < raw.size(); ++end) {
            const auto byte = static_cast<unsigned char>(raw[end]);
            if (byte >= 0x40 && byte <= 0x7E) return end + 1;
        }
        return std::string_view::npos;
    }
    if (kind == ']') {
        for (std::size_t end = at + 2; end < raw.size(); ++end) {
            if (raw[end] == Bell) return end + 1;
            if (raw[end] == Escape && end + 1 < raw.size() && raw[end + 1] == '\\') return end + 2;
        }
        return std::string_view::npos;
    }
    return at + 2;
}

// Each digit adds six bits, and a byte comes out as soon as eight are there: T (19) and W (22)
// make 12 bits, which give 'M' and leave 4. Characters outside the alphabet, '=' included, are
// skipped, and leftover bits are dropped.
std::string decodeBase64(std::string_view text) {
    std::string out;
    std::uint32_t group = 0;
    int bits = 0;
    for (char digit : text) {
        const std::size_t value = Base64Digits.find(digit);
        if (value == std::string_view::npos) continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::optional<std::string>>> withoutDisplay() {
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
}

PtySession::PtySession(const PtyOptions& options) {
    winsize size{};
    size.ws_row = options.rows;
    size.ws_col = options.columns;
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (child == 0) startChild(options);
    // Keeps programs started later from inheriting the master; a copy held there would stop
    // hangUp() from hanging up the terminal.
    fcntl(master, F_SETFD, FD_CLOEXEC);
}

PtySession::~PtySession() {
    if (!end) {
        kill(child, SIGKILL);
        reap(true);
    }
    if (master >= 0) close(master);
}

// One write may take only some of the keys, so the rest is sent in further rounds.
bool PtySession::type(std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t written = write(master, keys.data(), keys.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        keys.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void PtySession::readAvailable(std::chrono::milliseconds wait) {
    if (master < 0) {
        // After hangUp() there is nothing to read, but the sleep still paces the loops that call
        // this.
        std::this_thread::sleep_for(wait);
        return;
    }
    pollfd request{master, POLLIN, 0};
    int timeout = static_cast<int>(wait.count());
    while (poll(&request, 1, timeout) > 0 && (request.revents & POLLIN) != 0) {
        char buffer[4096];
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) return;  // EIO: every program on the terminal has closed it
        raw.append(buffer, static_cast<std::size_t>(count));
        // Only the first poll waits; later ones just take what is already there.
        timeout = 0;
    }
}

void PtySession::reap(bool block) {
    if (end) return;
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(child, &status, block ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    // A child that is still running gives 0 here without blocking, and end stays empty.
    if (ended != child) return;
    ProcessEnd result;
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    end = result;
}

// Strips all of raw again in each round, so a sequence split between two reads is removed once its
// rest arrives. More output only lengthens the stripped text, so seenUpTo stays valid: a
// 5-character match at 10 moves it to 15.
bool PtySession::waitFor(std::string_view text, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const std::string screen = screenText();
        const std::size_t found = screen.find(text, seenUpTo);
        if (found != std::string::npos) {
            seenUpTo = found + text.size();
            return true;
        }
        if (end || Clock::now() >= deadline) return false;
        readAvailable(std::chrono::milliseconds(std::min(millisecondsLeft(deadline), 100)));
        reap(false);
        // Picks up output written between the last read and the end, so that the next round
        // searches it before giving up.
        if (end) readAvailable(0ms);
    }
}

std::optional<unsigned> PtySession::localModes() const {
    const char* slaveName = ptsname(master);
    if (slaveName == nullptr) return std::nullopt;
    // O_NOCTTY keeps this terminal from becoming our own controlling terminal.
    const int slave = open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) return std::nullopt;
    termios modes{};
    const bool read = tcgetattr(slave, &modes) == 0;
    close(slave);
    if (!read) return std::nullopt;
    return static_cast<unsigned>(modes.c_lflag);
}

bool PtySession::waitForKeyRead(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const std::optional<unsigned> modes = localModes();
        if (modes && (*modes & ICANON) == 0) return true;
        readAvailable(0ms);
        reap(false);
        if (end || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(PollStep);
    }
}

// Keeps reading while it waits, since a child blocked on a full terminal buffer would never end.
// At the deadline it kills the child, and the blocking reap fills end before timedOut is set.
ProcessEnd PtySession::waitForEnd(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!end) {
        readAvailable(PollStep);
        reap(false);
        if (!end && Clock::now() >= deadline) {
            kill(child, SIGKILL);
            reap(true);
            end->timedOut = true;
        }
    }
    readAvailable(0ms);
    return *end;
}

void PtySession::hangUp() {
    // Output still unread would be lost with the close.
    readAvailable(0ms);
    close(master);
    master = -1;
}

std::string PtySession::screenText() const { return stripEscapes(raw); }

std::string stripEscapes(std::string_view raw) {
    std::string plain;
    plain.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        if (raw[at] == Escape) {
            const std::size_t end = escapeEnd(raw, at);
            // A sequence cut off at the end hides the rest until more bytes complete it.
            if (end == std::string_view::npos) break;
            at = end;
            continue;
        }
        if (raw[at] != '\r') plain.push_back(raw[at]);
        ++at;
    }
    return plain;
}

std::vector<std::string> terminalClipboardTexts(std::string_view raw) {
    std::vector<std::string> texts;
    for (std::size_t at = raw.find("\033]"); at != std::string_view::npos; at = raw.find("\033]", at + 1)) {
        const std::size_t end = escapeEnd(raw, at);
        if (end == std::string_view::npos) break;
        // The body still carries its terminator, BEL or ESC and a backslash; none of these is a
        // base64 digit, so decoding skips them.
        std::string_view body = raw.substr(at + 2, end - at - 2);
        if (body.substr(0, TerminalClipboardIntro.size()) != TerminalClipboardIntro) continue;
        body.remove_prefix(TerminalClipboardIntro.size());
        texts.push_back(decodeBase64(body));
    }
    return texts;
}

bool programAvailable(const std::string& name) {
    const char* searchPath = std::getenv("PATH");
    if (searchPath == nullptr) return false;
    std::string_view directories = searchPath;
    while (!directories.empty()) {
        const std::size_t colon = directories.find(':');
        const std::string directory(directories.substr(0, colon));
        if (!directory.empty() && access((directory + "/" + name).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        directories.remove_prefix(colon + 1);
    }
    return false;
}
