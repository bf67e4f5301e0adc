/*
 * Puts the terminal's colours and keyboard modes back at normal exit, on std::terminate and on
 * three ending signals. The first change installs the hooks for these; two flags then tell
 * restoreTerminal what there is to undo. RawKeyboard undoes its own change earlier, when it is
 * destroyed.
 */
#include "platform/posix/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace platform::posix {

namespace {

constexpr char ResetColours[] = "\033[0m";
constexpr char ControllingTerminal[] = "/dev/tty";
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the signal handler, hence plain values of lock-free types.
volatile sig_atomic_t coloursChanged = 0;
volatile sig_atomic_t keyboardRaw = 0;
int rawDescriptor = -1;
termios modesBeforeRaw{};
bool restoreInstalled = false;
std::terminate_handler previousTerminate = nullptr;

// Only async-signal-safe calls: this also runs inside a signal handler.
void restoreTerminal() {
    if (keyboardRaw) {
        tcsetattr(rawDescriptor, TCSANOW, &modesBeforeRaw);
        keyboardRaw = 0;
    }
    if (coloursChanged) {
        // write goes past stdio, which a signal handler must not use; the minus one leaves out the
        // terminating NUL.
        ssize_t ignored = write(STDOUT_FILENO, ResetColours, sizeof ResetColours - 1);
        (void)ignored;
        coloursChanged = 0;
    }
}

void restoreAtExit() {
    // Buffered text goes out first, so that it still appears in its colours, ahead of the reset.
    std::fflush(stdout);
    restoreTerminal();
}

// std::abort runs no atexit handlers, so restoreAtExit would not be reached on this way out.
void restoreOnTerminate() {
    restoreTerminal();
    if (previousTerminate) previousTerminate();
    std::abort();
}

extern "C" void restoreAndEndBySignal(int signalNumber) {
    restoreTerminal();
    // The handler was reset to the default on entry; the signal stays blocked until we return,
    // so the process then ends by it as it would have without us.
    raise(signalNumber);
}

void catchEndingSignal(int signalNumber) {
    struct sigaction previous {};
    // A signal that is already ignored, as SIGHUP is under nohup, stays ignored.
    if (sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = restoreAndEndBySignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

void installRestore() {
    // A second pass would save restoreOnTerminate as its own predecessor, and it would then call
    // itself without end.
    if (restoreInstalled) return;
    restoreInstalled = true;
    std::atexit(restoreAtExit);
    previousTerminate = std::set_terminate(restoreOnTerminate);
    for (int signalNumber : EndingSignals) catchEndingSignal(signalNumber);
}

int openKeyboard() {
    int descriptor = open(ControllingTerminal, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (descriptor >= 0) return descriptor;
    return isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
}

}  // namespace

bool outputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

int keyboardDescriptor() {
    static const int descriptor = openKeyboard();
    return descriptor;
}

void noteColoursChanged() {
    installRestore();
    coloursChanged = 1;
}

RawKeyboard::RawKeyboard(int descriptor) : descriptor(descriptor) {
    termios modes{};
    if (descriptor < 0 || tcgetattr(descriptor, &modes) != 0) return;
    installRestore();
    // The descriptor and the old modes are stored before the flag is set, and the flag before the
    // modes change, so that a signal in between finds what it needs to restore.
    rawDescriptor = descriptor;
    modesBeforeRaw = modes;
    keyboardRaw = 1;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    active = tcsetattr(descriptor, TCSANOW, &modes) == 0;
    if (!active) keyboardRaw = 0;
}

RawKeyboard::~RawKeyboard() {
    if (!active) return;
    tcsetattr(descriptor, TCSANOW, &modesBeforeRaw);
    keyboardRaw = 0;
}

}  // namespace platform::posix
