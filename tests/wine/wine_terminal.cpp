/*
 * Runs a Windows program under wine in a pseudo-terminal, drives it by waiting for texts and
 * typing keys, and reads the clipboard through a second wine process. SetUp skips the test when
 * there is no setup, which lets the other methods dereference it unchecked. start must come before
 * the waiting and typing methods, since it creates the session they share.
 */
#include "wine_terminal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

using namespace std::chrono_literals;

namespace {

constexpr const char* BuildVariable = "ELF2BAS_WINDOWS_BUILD";
constexpr const char* WineVariable = "ELF2BAS_WINE";
constexpr const char* DefaultWine = "wine";
constexpr std::string_view DateIntroduction = " Written ";
// The form below takes 3+1+3+1+2+1+8+1+4 = 24 characters plus the line feed, so a full match needs
// exactly this length.
constexpr std::size_t DateTextLength = 25;
const std::regex DateTextForm(R"([A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4}\n)");

// wine starts slowly the first time in a prefix; its windows and console take a while to come up.
constexpr auto WineScreenTimeout = 60s;
constexpr auto WineEndTimeout = 60s;

// The environment of a wine run: no debugging chatter, and a UTF-8 locale, so that wine turns
// the arguments' bytes into the right wide characters. The display is the caller's: the
// program and the clipboard reader must share it, for the clipboard lives there.
std::vector<std::pair<std::string, std::optional<std::string>>> wineEnvironment() {
    return {{"WINEDEBUG", "-all"}, {"LC_ALL", "C.UTF-8"}};
}

// Runs a command found through PATH and collects its standard output until the pipe closes. If no
// pipe can be made, exitCode keeps the caller's value; a child ended by a signal gives -1.
std::optional<std::string> capturedOutput(const std::vector<std::string>& arguments, int& exitCode) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("WINEDEBUG", "-all", 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit leaves out the exit handlers and buffered output
        // that fork copied from the test process; 127 is the shell's code for a command not found.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop would never see the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading: a child that fills the pipe cannot end until someone empties
    // it.
    waitpid(child, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

}  // namespace

std::optional<WineSetup> wineSetup() {
    const char* build = std::getenv(BuildVariable);
    if (build == nullptr || *build == '\0') return std::nullopt;
    WineSetup setup;
    setup.program = std::filesystem::path(build) / "elf2bas.exe";
    setup.clipboardReader = std::filesystem::path(build) / "tests" / "clipboard_reader.exe";
    const char* wine = std::getenv(WineVariable);
    setup.wine = wine != nullptr && *wine != '\0' ? wine : DefaultWine;
    if (!std::filesystem::exists(setup.program)) return std::nullopt;
    return setup;
}

std::string windowsPath(const std::filesystem::path& path) {
    // The path is made absolute first, since "Z:prog.elf" would mean a file in the drive's current
    // folder, not in its root.
    std::string text = "Z:" + std::filesystem::absolute(path).string();
    for (char& character : text) {
        if (character == '/') character = '\\';
    }
    return text;
}

std::optional<std::string> windowsClipboardText(const WineSetup& setup) {
    int exitCode = -1;
    auto text = capturedOutput({setup.wine, setup.clipboardReader.string()}, exitCode);
    // exitCode starts at -1, so a pipe that could not be made counts as a failure too. An empty
    // output with code 0 is still returned as a text.
    if (exitCode != 0) return std::nullopt;
    return text;
}

std::string withPinnedDate(const std::string& fileText) {
    const std::size_t at = fileText.find(DateIntroduction);
    if (at == std::string::npos) return {};
    const std::size_t dateAt = at + DateIntroduction.size();
    // Only the first introduction is examined. A text that ends early gives a shorter substr,
    // which fails the match, and the empty result then differs from any expected file with
    // content.
    if (!std::regex_match(fileText.substr(dateAt, DateTextLength), DateTextForm)) return {};
    std::string pinned = fileText;
    // The replaced stretch includes the line feed after the date, so the pinned text has to supply
    // its own.
    pinned.replace(dateAt, DateTextLength, PinnedDateText);
    return pinned;
}

void WineProgramInTerminal::SetUp() {
    if (!setup) GTEST_SKIP() << "set ELF2BAS_WINDOWS_BUILD to the cross build's folder (scripts/windows-tests.sh does)";
}

void WineProgramInTerminal::start(const std::vector<std::string>& arguments) {
    PtyOptions options;
    // The process in the terminal is wine itself; the Windows program is its first argument and
    // the caller's arguments follow.
    options.arguments = {setup->wine, setup->program.string()};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = wineEnvironment();
    options.workingDirectory = folder.path;
    session = std::make_unique<PtySession>(options);
}

testing::AssertionResult WineProgramInTerminal::shows(const std::string& text) {
    if (session->waitFor(text, WineScreenTimeout)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not on the screen: \"" << text << "\"\nscreen:\n" << session->screenText();
}

testing::AssertionResult WineProgramInTerminal::answer(const std::string& prompt, const std::string& keys) {
    testing::AssertionResult shown = shows(prompt);
    // Without the prompt no key is typed, so an answer cannot land on a different question; the
    // caller gets the failure with the screen's text.
    if (!shown) return shown;
    // wine's console puts the terminal into byte mode only when it first reads; keys typed
    // before that would have their Enter turned into a line feed by the terminal.
    if (!session->waitForKeyRead(WineScreenTimeout)) return testing::AssertionFailure() << "no key read began";
    if (!session->type(keys)) return testing::AssertionFailure() << "the terminal took no keys";
    return testing::AssertionSuccess();
}

testing::AssertionResult WineProgramInTerminal::pressKeyAt(const std::string& prompt) { return answer(prompt, " "); }

int WineProgramInTerminal::exitCode() {
    const ProcessEnd end = session->waitForEnd(WineEndTimeout);
    // An end without an exit code becomes -1, which cannot pass for the 0 or 1 that the tests
    // expect.
    return end.exited ? end.code : -1;
}

std::filesystem::path WineProgramInTerminal::copyExample(const std::string& folderName, const std::string& fileName,
                                                          const std::filesystem::path& into) {
    // copy_file does not create folders, and a test may name one that is not there yet, such as
    // "My Files" inside the temporary folder.
    std::filesystem::create_directories(into);
    const std::filesystem::path target = into / fileName;
    // The tests find the generated .bas beside the ELF file, so working on a copy keeps it out of
    // the examples folder.
    std::filesystem::copy_file(std::filesystem::path(ELF2BAS_SOURCE_DIR) / "examples" / folderName / fileName, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}
