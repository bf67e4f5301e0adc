/*
 * Runs one interactive conversion from the first prompt to the final screen. runDialogue prepares
 * the console, takes the path, asks for the layout and builds the ConversionJob; convert then
 * opens the ELF file, whose platform value decides which further questions appear, and generates
 * the blocks. Answers travel as optionals, and an empty one becomes ExitFailure in the caller. The
 * job reports failure as a negative code, which leads to the error screen; otherwise the result
 * screen closes the run.
 */
#include "console/dialogue.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "console/answer.h"
#include "console/clear_console.h"
#include "console/console_output.h"
#include "console/console_texts.h"
#include "job/conversion_job.h"
#include "console/dropped_path.h"
#include "console/error_screen.h"
#include "job/exit_codes.h"
#include "console/result_screen.h"
#include "console/source_path.h"
#include "platform/console_colour.h"
#include "platform/console_text.h"
#include "platform/utf8.h"

namespace console {

// Every question returns nothing once the standard input has ended: the run then ends at
// once with a failure instead of asking again for ever.

namespace {

// Leave is an answer in its own right and ends the run with success, whereas an ended input gives
// no LayoutChoice and ends it with failure.
enum class LayoutChoice { Merge, Join, Leave };

constexpr std::size_t StartFailureCapacity = 80;

// The format must take exactly one unsigned long, as %lu does; snprintf cuts the line after 79
// characters.
void showStartFailure(const char* format, unsigned long systemError) {
    char line[StartFailureCapacity];
    std::snprintf(line, sizeof line, format, systemError);
    platform::writeNarrow(line);
}

bool startConsole() {
    const platform::ConsoleStart start = platform::colourConsole();
    switch (start.failure) {
        case platform::ConsoleStartFailure::None:
            return true;
        case platform::ConsoleStartFailure::NoOutputHandle:
            showStartFailure(GetHandleFailedFormat, start.systemError);
            return false;
        case platform::ConsoleStartFailure::AttributeNotSet:
            showStartFailure(SetColourFailedFormat, start.systemError);
            return false;
    }
    // Reached only if failure holds a value outside the cases above; the console then counts as
    // not started.
    return false;
}

std::optional<LayoutChoice> askLayout() {
    for (;;) {
        showLine(LayoutQuestion);
        const std::optional<std::string> answer = readAnswer(std::cin);
        if (!answer) return std::nullopt;
        if (*answer == AnswerExit) return LayoutChoice::Leave;
        if (*answer == AnswerMerge) return LayoutChoice::Merge;
        if (*answer == AnswerJoin) return LayoutChoice::Join;
        showLine(LayoutIncorrectEntry);
    }
}

// The name is one word, its case kept, decoded from UTF-8.
std::optional<std::u16string> askMergeName() {
    showLine(MergeNamePrompt);
    const std::optional<std::string> word = readWord(std::cin);
    if (!word) return std::nullopt;
    return platform::decodeUtf8(*word);
}

// Other platform values pass without a message, and the run goes on.
void announcePlatform(std::int32_t platform) {
    if (platform == static_cast<std::int32_t>(TargetPlatform::CMM2)) showLine(Cmm2Detected, 2);
    if (platform == static_cast<std::int32_t>(TargetPlatform::MMPlus)) showLine(MmPlusDetected, 2);
}

std::optional<RoutineKind> askRoutineKind() {
    for (;;) {
        showLine(RoutineKindQuestion);
        const std::optional<std::string> answer = readAnswer(std::cin);
        if (!answer) return std::nullopt;
        if (*answer == AnswerCSub) return RoutineKind::CSub;
        if (*answer == AnswerCFunction) return RoutineKind::CFunction;
        showLine(RoutineKindIncorrectEntry);
    }
}

// CMM2 knows only CSUB blocks, so its users are not asked.
std::optional<RoutineKind> chooseRoutineKind(std::int32_t platform) {
    if (platform == static_cast<std::int32_t>(TargetPlatform::CMM2)) return RoutineKind::CSub;
    return askRoutineKind();
}

// Asked once whatever the answer, also when no C source was found.
std::optional<bool> askForCallFormats() {
    showLine(CallFormatQuestion);
    const std::optional<std::string> answer = readAnswer(std::cin);
    if (!answer) return std::nullopt;
    return *answer == AnswerYes;
}

int endWithError(std::int32_t code) {
    clearConsole();
    reportError(code);
    return ExitFailure;
}

int convert(ConversionJob& job) {
    // One integer carries both outcomes: a negative value is an error code, any other the
    // platform.
    const std::int32_t platform = job.openElf();
    if (platform < 0) return endWithError(platform);
    announcePlatform(platform);
    const std::optional<RoutineKind> kind = chooseRoutineKind(platform);
    if (!kind) return ExitFailure;
    const std::optional<bool> wantsCallFormats = askForCallFormats();
    if (!wantsCallFormats) return ExitFailure;
    // A no is passed on by emptying the source path that runDialogue derived, so this has to come
    // before generate.
    if (!*wantsCallFormats) job.sourcePath.clear();
    showLine(WaitProcessing, 2);
    job.routineKind = *kind;
    const std::int32_t result = job.generate();
    if (result < 0) return endWithError(result);
    showResultScreen(job);
    return ExitSuccess;
}

}  // namespace

int runDialogue(const std::vector<std::u16string>& arguments) {
    if (!startConsole()) return ExitFailure;
    clearConsole();
    const std::u16string elfPath = arguments.empty() ? readDroppedPath() : arguments.front();
    // For an unquoted prog.elf32 the path ends at prog.elf; the waiting 3 and 2 are thrown away
    // here so that they cannot run into the layout answer. This also happens when the path came as
    // an argument.
    discardWaitingKeys(consoleKeys());

    const std::optional<LayoutChoice> layout = askLayout();
    if (!layout) return ExitFailure;
    if (*layout == LayoutChoice::Leave) return ExitSuccess;
    // Stays empty for Join, which needs no name.
    std::u16string mergeName;
    if (*layout == LayoutChoice::Merge) {
        std::optional<std::u16string> name = askMergeName();
        if (!name) return ExitFailure;
        mergeName = std::move(*name);
    }
    const BuildMode mode = *layout == LayoutChoice::Merge ? BuildMode::Merge : BuildMode::Join;

    auto job = std::make_unique<ConversionJob>(elfPath, mergeName, deriveSourcePath(elfPath), mode);
    return convert(*job);
}

}  // namespace console
