/*
 * Runs a converted block in the emulator and turns what it leaves, or how it fails, into lines of
 * text. The job's output text is first read back into a layout of words and named spans, the call
 * is matched against those spans, and the emulated call is then built from both. A full run does
 * this at two addresses and compares the printed values. A debugger instead prepares the first
 * run, makes it itself and hands the outcome back for a report; both ways share the same layout
 * and set-up code, so their results agree in form.
 */
#include "emulator/block_run.h"

#include <algorithm>

#include "job/conversion_job.h"
#include "emulator/block_image.h"
#include "emulator/code_layout.h"
#include "emulator/fault_explanation.h"
#include "program/block_lines.h"

namespace emulator {
namespace {

constexpr std::string_view ResultName = "result";
constexpr std::string_view ArgumentName = "arg";
constexpr std::string_view Assignment = " = ";
constexpr std::string_view RunAtStart = "--run at ";
constexpr std::string_view RunAtEnd = ": ";
constexpr std::string_view RunPrefix = "--run: ";
constexpr std::string_view NoBlockStart = "no block named '";
constexpr std::string_view NoBlockMiddle = "'; the blocks are ";
constexpr std::string_view NameSeparator = ", ";
constexpr std::string_view NotACFunctionStart = "' is a CSUB, which returns nothing: call it as ";
constexpr std::string_view NotACSubStart = "' is a CFUNCTION: call it with its arguments in parentheses, ";
constexpr std::string_view DifferStart = "the block leaves ";
constexpr std::string_view DifferMiddle = " stored at ";
constexpr std::string_view DifferBut = ", but ";
constexpr std::string_view DifferEnd =
    ": it behaves differently by where it lies, as code that reaches something by absolute address does";
constexpr std::string_view ReturnedAt = "the run at ";
constexpr std::string_view ReturnedEnd = " returned, the other did not";

// The conversion's text, one byte per character, as the file receives it.
std::string narrowText(const std::u16string& text) {
    std::string bytes(text.size(), '\0');
    std::transform(text.begin(), text.end(), bytes.begin(), [](char16_t c) { return static_cast<char>(c); });
    return bytes;
}

// The name must match exactly here, since it comes from the layout and not from the user's call.
// For CMM2 bit 0 of the symbol's value is cleared, so 0x080001C5 gives 0x080001C4. A name with no
// symbol gives 0.
std::uint32_t linkAddressOf(const ConversionJob& job, const std::string& name) {
    for (const SymbolEntry& function : job.functions) {
        if (narrowText(function.name) != name) continue;
        return job.platform == TargetPlatform::CMM2 ? function.st_value & ~1u : function.st_value;
    }
    return 0;
}

CodeLayout layoutOf(const ConversionJob& job) {
    CodeLayout layout;
    layout.platform = job.platform;
    // The function form exists for MMPlus alone; on any other platform a block is called as a
    // CSUB, whatever the routine kind says.
    layout.cfunction = job.platform == TargetPlatform::MMPlus && job.routineKind == RoutineKind::CFunction;
    const std::string basic = narrowText(job.outputText);
    if (job.mode == BuildMode::Merge) {
        layout.oneBlock = true;
        const BlockImage image = mergeImage(basic);
        layout.words = image.words;
        // The merged words form one span that starts at 0 and covers the whole image, so its entry
        // offset needs nothing added.
        layout.spans.push_back({narrowText(job.mergeName), 0, static_cast<std::uint32_t>(4 * image.words.size()),
                                job.textAddr, image.entryOffset});
        return layout;
    }
    JoinLayout join = joinLayout(basic);
    // Moving the words out leaves the blocks and offsets of the join intact, and the loop below
    // still reads them.
    layout.words = std::move(join.words);
    for (const LaidBlock& block : join.blocks) {
        // The lookup with at finds every name, because joinLayout fills its offsets and its blocks
        // in the same loop.
        layout.spans.push_back({block.name, block.start, block.size, linkAddressOf(job, block.name),
                                join.offsets.at(block.name)});
    }
    return layout;
}

std::string problemLine(std::string_view text) { return std::string(RunPrefix) + std::string(text); }

std::string blockNames(const CodeLayout& layout) {
    std::string names;
    for (const CodeSpan& span : layout.spans) {
        if (!names.empty()) names += NameSeparator;
        names += span.name;
    }
    return names;
}

// The block the call names, or why none: nothing of that name, or a call in the other form.
const CodeSpan* calledBlock(const CodeLayout& layout, const CallText& call, RunReport& report) {
    const auto named = std::find_if(layout.spans.begin(), layout.spans.end(),
                                    [&](const CodeSpan& span) { return program::sameName(span.name, call.name); });
    if (named == layout.spans.end()) {
        report.problems.push_back(problemLine(std::string(NoBlockStart) + call.name + std::string(NoBlockMiddle) +
                                              blockNames(layout)));
        return nullptr;
    }
    // The form must fit the block: a CSUB has no result to print, and a CFUNCTION's result would
    // be lost in a statement. The message shows the right form with the block's own spelling of
    // its name.
    if (call.functionForm != layout.cfunction) {
        const std::string_view start = layout.cfunction ? NotACSubStart : NotACFunctionStart;
        const std::string form = layout.cfunction ? named->name + "(...)" : named->name + " ...";
        report.problems.push_back(problemLine("'" + named->name + std::string(start) + form));
        return nullptr;
    }
    return &*named;
}

std::vector<std::string> valueLines(const CallOutcome& outcome, const CallText& call, bool cfunction) {
    std::vector<std::string> lines;
    if (cfunction) {
        // The cast prints the result as a signed number, as a BASIC INTEGER is.
        lines.push_back(std::string(ResultName) + std::string(Assignment) +
                        std::to_string(static_cast<long long>(outcome.result)));
    }
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        // Arguments are numbered from 1, as in the parser's messages. The type comes from the
        // call, because the bytes left in memory do not tell it.
        lines.push_back(std::string(ArgumentName) + std::to_string(index + 1) + std::string(Assignment) +
                        basicValue(call.arguments[index].type, outcome.arguments.at(index)));
    }
    return lines;
}

struct Run {
    std::uint32_t address;
    CallOutcome outcome;
    std::vector<std::string> values;
};

std::string runPrefix(std::uint32_t address) {
    return std::string(RunAtStart) + hexAddress(address) + std::string(RunAtEnd);
}

// The first value that the two runs leave differently, told with both.
std::string difference(const Run& first, const Run& second) {
    // The second list must be at least as long as the first. It is, since both runs come from one
    // call and one layout and so give the same number of lines. Values are compared as printed
    // text, so two NaNs printed alike count as equal.
    const auto mismatch = std::mismatch(first.values.begin(), first.values.end(), second.values.begin());
    if (mismatch.first == first.values.end()) return {};
    return problemLine(std::string(DifferStart) + *mismatch.first + std::string(DifferMiddle) +
                       hexAddress(first.address) + std::string(DifferBut) + *mismatch.second +
                       std::string(DifferMiddle) + hexAddress(second.address) + std::string(DifferEnd));
}

}  // namespace

// The order matters: the first address is the one that prepareFirstRun and reportOfFirstRun use,
// so both must take it from here. Both addresses of a pair are multiples of 4, as the words need.
std::vector<std::uint32_t> runAddressesFor(TargetPlatform platform) {
    if (platform == TargetPlatform::CMM2) return {0x0004A2C4, 0x24001230};
    return {0x9D04A2C4, 0xA0001230};
}

namespace {

EmulatedCall emulatedCall(const ConversionJob& job, const CodeLayout& layout, const CodeSpan& block,
                          const CallText& call, std::uint32_t address, std::uint64_t instructionBudget) {
    EmulatedCall emulated;
    emulated.platform = job.platform;
    // The whole layout is loaded, not just the called block, so that calls into neighbouring JOIN
    // blocks find their targets. The entry offset therefore counts from the start of the layout.
    emulated.words = layout.words;
    emulated.loadAddress = address;
    emulated.entryOffset = block.entryOffset;
    emulated.instructionBudget = instructionBudget;
    // The argument bytes are copied from the call, so the second run starts from the written
    // values and not from what the first one left.
    for (const CallArgument& argument : call.arguments) emulated.arguments.push_back(argument.memory);
    return emulated;
}

std::string faultLine(ConversionJob& job, const CodeLayout& layout, const Run& faulted,
                      std::uint64_t instructionBudget) {
    return runPrefix(faulted.address) +
           explainFault(faulted.outcome, faulted.address, layout, readElfFacts(job), instructionBudget);
}

}  // namespace

std::optional<PreparedRun> prepareFirstRun(const ConversionJob& job, const CallText& call,
                                           std::uint64_t instructionBudget, RunReport& report) {
    const CodeLayout layout = layoutOf(job);
    const CodeSpan* block = calledBlock(layout, call, report);
    if (block == nullptr) {
        report.verdict = RunVerdict::BadCall;
        return std::nullopt;
    }
    const std::uint32_t address = runAddressesFor(job.platform).front();
    // With load address 0x9D04A2C4, a block start of 0x40 and link address 0x9D000100, the offset
    // is 0x9D04A304 - 0x9D000100 = 0x4A204. A link address above the load address wraps round,
    // which still gives the right sum when added back.
    return PreparedRun{emulatedCall(job, layout, *block, call, address, instructionBudget),
                       address + block->start - block->linkAddress};
}

// The call must be the one the run was prepared with: its argument types decide how the outcome's
// bytes are printed.
RunReport reportOfFirstRun(ConversionJob& job, const CallText& call, const CallOutcome& outcome,
                           std::uint64_t instructionBudget) {
    RunReport report;
    const CodeLayout layout = layoutOf(job);
    const Run run{runAddressesFor(job.platform).front(), outcome, {}};
    if (!outcome.returned) {
        // The verdict is left at its default, Failed.
        report.problems.push_back(faultLine(job, layout, run, instructionBudget));
        return report;
    }
    report.values = valueLines(outcome, call, layout.cfunction);
    report.verdict = RunVerdict::Agreed;
    return report;
}

RunReport runConvertedBlock(ConversionJob& job, const CallText& call, std::uint64_t instructionBudget) {
    RunReport report;
    const CodeLayout layout = layoutOf(job);
    const CodeSpan* block = calledBlock(layout, call, report);
    if (block == nullptr) {
        report.verdict = RunVerdict::BadCall;
        return report;
    }
    std::vector<Run> runs;
    for (const std::uint32_t address : runAddressesFor(job.platform)) {
        // The values stay empty until the run is known to have returned; a faulted run has none to
        // print.
        Run run{address, runCall(emulatedCall(job, layout, *block, call, address, instructionBudget)), {}};
        const bool returned = run.outcome.returned;
        if (returned) run.values = valueLines(run.outcome, call, layout.cfunction);
        runs.push_back(std::move(run));
        // A fault is told from the first run that has it: a second run would only repeat it.
        if (!returned) break;
    }
    const Run& first = runs.front();
    // The first run's values are reported even when the second run then faults or disagrees, so
    // values alone do not mean success; the verdict does.
    if (first.outcome.returned) report.values = first.values;
    // If the first run faulted, it is also the last, as the loop stopped there. The last run is
    // looked at only when the first returned.
    const Run* faulted = !first.outcome.returned ? &first : !runs.back().outcome.returned ? &runs.back() : nullptr;
    if (faulted != nullptr) {
        // A fault at the second address alone is itself a clue that the code depends on its place,
        // so the good run is told first.
        if (faulted != &first) {
            report.problems.push_back(
                problemLine(std::string(ReturnedAt) + hexAddress(first.address) + std::string(ReturnedEnd)));
        }
        report.problems.push_back(faultLine(job, layout, *faulted, instructionBudget));
        return report;
    }
    // Both runs have returned by now, so the last run is the second one.
    const std::string differs = difference(first, runs.back());
    if (!differs.empty()) {
        report.problems.push_back(differs);
        return report;
    }
    report.verdict = RunVerdict::Agreed;
    return report;
}

}  // namespace emulator
