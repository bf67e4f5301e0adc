/*
 * Drives one program run per session: start launches it, the waiting methods match its output and
 * type keys, and exitCode waits for its end. The run's time window opens in start and closes in
 * exitCode, so headerDateWithin can match a date only after both.
 */
#include "terminal_run.h"

#include <algorithm>

namespace {

// Counts 24 characters of date and time plus the newline.
constexpr std::size_t DateTextLength = 25;
constexpr std::string_view DateIntroduction = " Written ";

std::string asctimeForm(std::time_t moment) {
    std::tm parts{};
    localtime_r(&moment, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &parts);
    return text;
}

}  // namespace

std::string onScreen(const std::string& textWithCrLf) {
    std::string text;
    for (char character : textWithCrLf) {
        if (character != '\r') text.push_back(character);
    }
    return text;
}

std::string headerDateWithin(const std::string& fileText, const RunWindow& window) {
    const std::size_t at = fileText.find(DateIntroduction);
    if (at == std::string::npos) return {};
    const std::string date = fileText.substr(at + DateIntroduction.size(), DateTextLength);
    // Tries every second of the window, both ends included, so a run from second 100 to 102 allows
    // three texts. A window not yet closed has end 0, and the loop then never runs.
    for (std::time_t moment = window.start; moment <= window.end; ++moment) {
        if (asctimeForm(moment) == date) return date;
    }
    return {};
}

void ProgramInTerminal::start(const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::optional<std::string>>>& environment) {
    PtyOptions options;
    options.arguments = {ELF2BAS_BINARY};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = environment;
    options.workingDirectory = folder.path;
    // Restarted before the launch, so that no date the program writes can precede the window.
    window = RunWindow{};
    session = std::make_unique<PtySession>(options);
}

testing::AssertionResult ProgramInTerminal::shows(const std::string& text) {
    if (session->waitFor(text)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not on the screen: \"" << text << "\"\nscreen:\n" << screen();
}

testing::AssertionResult ProgramInTerminal::answer(const std::string& prompt, const std::string& keys) {
    testing::AssertionResult shown = shows(prompt);
    if (!shown) return shown;
    if (!session->type(keys)) return testing::AssertionFailure() << "the terminal took no keys";
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramInTerminal::pressKeyAt(const std::string& prompt) {
    testing::AssertionResult shown = shows(prompt);
    if (!shown) return shown;
    // The prompt alone does not show that the program is already reading, so the key is held back
    // until it is.
    if (!session->waitForKeyRead()) return testing::AssertionFailure() << "no key is awaited\n" << screen();
    if (!session->type(" ")) return testing::AssertionFailure() << "the terminal took no keys";
    return testing::AssertionSuccess();
}

int ProgramInTerminal::exitCode() {
    const ProcessEnd end = session->waitForEnd();
    // Closed only after the run has ended, so a date written in its last moments still falls
    // inside.
    window.close();
    return end.exited ? end.code : -1;
}
