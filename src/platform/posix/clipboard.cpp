/*
 * Hands text to a clipboard program or, failing that, to the terminal. copyToClipboard encodes the
 * text as UTF-8, takes the first provider of the session that is found on PATH, and feeds it
 * through a pipe under one deadline that covers both the writing and the wait for its exit. The
 * terminal escape is used only when no provider is found: one that fails to start or hangs does
 * not lead to it.
 */
#include "platform/clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/terminal.h"
#include "platform/utf8.h"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A clipboard program that hangs (a display that does not answer) must not hold up the run.
constexpr std::chrono::seconds ProviderTimeLimit{3};
constexpr std::chrono::milliseconds ExitPollInterval{5};

// Terminals refuse or choke on larger escapes.
constexpr std::size_t TerminalClipboardLimit = 1024 * 1024;
constexpr char TerminalClipboardStart[] = "\033]52;c;";
constexpr char TerminalClipboardEnd[] = "\033\\";
constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr char NullDevice[] = "/dev/null";
constexpr char WaylandDisplayVariable[] = "WAYLAND_DISPLAY";
constexpr char X11DisplayVariable[] = "DISPLAY";
constexpr char SearchPathVariable[] = "PATH";

struct Provider {
    std::vector<const char*> arguments;  // the program's name first; the list ends in nullptr
};

const Provider WaylandCopy{{"wl-copy", nullptr}};
const Provider XClip{{"xclip", "-selection", "clipboard", nullptr}};
const Provider XSel{{"xsel", "--clipboard", "--input", nullptr}};
[[maybe_unused]] const Provider MacCopy{{"pbcopy", nullptr}};

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The order is the preference. Wayland comes first because such a session often sets DISPLAY as
// well, for its X11 programs.
std::vector<const Provider*> providersForThisSession() {
    std::vector<const Provider*> providers;
    if (variableSet(WaylandDisplayVariable)) providers.push_back(&WaylandCopy);
    if (variableSet(X11DisplayVariable)) {
        providers.push_back(&XClip);
        providers.push_back(&XSel);
    }
#ifdef __APPLE__
    providers.push_back(&MacCopy);
#endif
    return providers;
}

std::optional<std::string> findExecutable(const std::string& name) {
    const char* searchPath = std::getenv(SearchPathVariable);
    if (searchPath == nullptr) return std::nullopt;
    const std::string directories = searchPath;
    std::size_t start = 0;
    // With <= a trailing colon still yields its empty last entry, which means the current
    // directory: "/bin:" tries /bin/name and then ./name.
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        const std::string directory = end > start ? directories.substr(start, end - start) : ".";
        const std::string candidate = directory + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Never negative, since poll takes a negative timeout as no limit at all; a deadline already past
// gives 0, a test without waiting.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A provider that stops reading early must not end the run with SIGPIPE.
struct BrokenPipeIgnored {
    // The signal disposition belongs to the whole process: the constructor saves the former one
    // here and the destructor puts it back. A copy would restore it twice, so copying is ruled
    // out.
    struct sigaction previous {};
    BrokenPipeIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous);
    }
    ~BrokenPipeIgnored() { sigaction(SIGPIPE, &previous, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;
};

void writeAll(int descriptor, std::string_view bytes, Clock::time_point deadline) {
    BrokenPipeIgnored brokenPipeIgnored;
    // On a blocking pipe, a write larger than the free space would hang past the deadline even
    // though poll had reported room.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    while (!bytes.empty()) {
        pollfd request{descriptor, POLLOUT, 0};
        const int ready = poll(&request, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // On a timeout, a failed poll or a pipe that is not writable, the rest of the text is
        // dropped without a message.
        if (ready <= 0 || (request.revents & POLLOUT) == 0) return;
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // With SIGPIPE ignored, a provider that closed its input shows up here as a failed write.
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// waitpid has no time limit of its own, so the child is polled with WNOHANG. One still running at
// the deadline is killed and then reaped, so that no zombie stays behind.
void awaitExit(pid_t child, Clock::time_point deadline) {
    for (;;) {
        const pid_t ended = waitpid(child, nullptr, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) return;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(ExitPollInterval);
    }
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The text goes to the provider's standard input; its output is not wanted on the console.
void feedProvider(const std::string& executable, const Provider& provider, std::string_view bytes) {
    const Clock::time_point deadline = Clock::now() + ProviderTimeLimit;
    int pipeEnds[2];
    // O_CLOEXEC keeps the original pipe ends out of the provider; the copy made on its standard
    // input does not carry the flag. A provider that inherited the write end would never see the
    // end of its input.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, NullDevice, O_WRONLY, 0);
    // Must follow the redirection of standard output, because it copies whatever that descriptor
    // refers to at this point.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    std::fflush(nullptr);
    const int spawned = posix_spawn(&child, executable.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(provider.arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent's read end is closed, the provider holds the only one, and writing fails as
    // soon as the provider is gone.
    close(pipeEnds[0]);
    if (spawned == 0) writeAll(pipeEnds[1], bytes, deadline);
    // This close is the end of input that the provider reads up to. After awaitExit it would come
    // too late: the provider would wait for more until it was killed.
    close(pipeEnds[1]);
    if (spawned == 0) awaitExit(child, deadline);
}

// Three bytes become four digits of six bits, and '=' fills a short last group: "Hi" (0x48 0x69)
// makes the group 0x486900 and gives "SGk=".
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
        // The cast keeps UTF-8 bytes above 0x7F from being sign-extended, which would overwrite
        // the bits of the other bytes in the group.
        std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
        if (count > 1) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (count > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
        out.push_back(Base64Digits[(group >> 18) & 0x3F]);
        out.push_back(Base64Digits[(group >> 12) & 0x3F]);
        out.push_back(count > 1 ? Base64Digits[(group >> 6) & 0x3F] : '=');
        out.push_back(count > 2 ? Base64Digits[group & 0x3F] : '=');
    }
    return out;
}

// The terminal itself may hold the clipboard (also across ssh): the OSC 52 escape.
void sendToTerminalClipboard(std::string_view bytes) {
    if (!posix::outputIsTerminal()) return;
    // Tests the encoded length before encoding: 786432 bytes make exactly 1048576 digits and pass,
    // while one byte more sends nothing, since a cut payload would leave a partial text on the
    // clipboard.
    if ((bytes.size() + 2) / 3 * 4 > TerminalClipboardLimit) return;
    const std::string payload = base64(bytes);
    std::fputs(TerminalClipboardStart, stdout);
    std::fwrite(payload.data(), 1, payload.size(), stdout);
    std::fputs(TerminalClipboardEnd, stdout);
    std::fflush(stdout);
}

}  // namespace

void copyToClipboard(std::u16string_view text) {
    const std::string bytes = encodeUtf8(text);
    for (const Provider* provider : providersForThisSession()) {
        if (const auto executable = findExecutable(provider->arguments.front())) {
            feedProvider(*executable, *provider, bytes);
            return;
        }
    }
    sendToTerminalClipboard(bytes);
}

}  // namespace platform
