#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Runs a program in a pseudo-terminal as a user at a terminal would: keys typed into it, the
// screen read back. The program is the session leader of the terminal, so /dev/tty is that
// terminal, and closing our end hangs it up.

struct PtyOptions {
    std::vector<std::string> arguments;  // the program first; found on PATH when it has no '/'
    // Environment changes on top of ours: a value sets the variable, nothing removes it.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::filesystem::path workingDirectory;          // empty: ours
    std::optional<std::filesystem::path> standardInput;  // a file in place of the terminal
    unsigned short rows = 50;
    unsigned short columns = 160;
};

// The environment changes that keep a run off the desktop: no display, so no clipboard program.
std::vector<std::pair<std::string, std::optional<std::string>>> withoutDisplay();

struct ProcessEnd {
    bool exited = false;    // ended by exit(); code holds its status
    int code = -1;
    int signal = 0;         // ended by this signal
    bool timedOut = false;  // did not end in time and was killed
};

struct PtySession {
    explicit PtySession(const PtyOptions& options);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t child = -1;
    int master = -1;
    std::string raw;            // every byte the program wrote to the terminal so far
    std::size_t seenUpTo = 0;   // in screenText(): where the next waitFor begins to look
    std::optional<ProcessEnd> end;

    // Types keys; false when the terminal no longer takes them.
    bool type(std::string_view keys);

    // Reads until the text appears after the previous match (escape sequences and CR removed),
    // then moves past it. False when the time runs out or the program ends first.
    bool waitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds{10});

    // Waits until the program reads single keys (the terminal in byte mode). Keys typed in line
    // mode are echoed; typed now they are not, as when the console types a dropped path.
    bool waitForKeyRead(std::chrono::milliseconds timeout = std::chrono::seconds{10});

    // The terminal's line modes now, read from its other end.
    std::optional<unsigned> localModes() const;

    ProcessEnd waitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds{20});

    // Hangs up the terminal, as closing the terminal window does.
    void hangUp();

    std::string screenText() const;

    // Reads what is there, waiting at most this long for the first byte.
    void readAvailable(std::chrono::milliseconds wait);
    void reap(bool block);
};

// The terminal's view of the output: escape sequences (SGR, erasing, cursor, OSC) removed,
// and CR removed, so that lines end in "\n" alone.
std::string stripEscapes(std::string_view raw);

// The payloads of the OSC 52 clipboard escapes in the output, base64-decoded.
std::vector<std::string> terminalClipboardTexts(std::string_view raw);

// Whether a program is on PATH (tests of optional tools skip without it).
bool programAvailable(const std::string& name);
