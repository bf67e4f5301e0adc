#include <algorithm>
#include <climits>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/conversion_job.h"
#include "elf/code_findings.h"
#include "elf/layout_warnings.h"
#include "elf/mips_code.h"
#include "elf/name_reader.h"
#include "elf/thumb_code.h"
#include "elf/warning_text.h"
#include "platform/utf8.h"

namespace elf {

namespace {

using warning_text::hex;
using warning_text::quoted;

constexpr std::u16string_view MainName = u"main";
constexpr std::uint32_t ThumbBit = 1;
constexpr std::uint32_t WordSize = 4;

constexpr FindingKind CallsAcrossGaps{
    u" call reaches a block at a distance that the blocks do not keep",
    u" calls reach blocks at a distance that the blocks do not keep",
    u"the blocks lie back to back without what lies between them in .text (code that is in no block, padding), "
    u"so on the device such a call misses its target",
    u"convert with MERGE, or put the code that is in no block (main, a static function, a helper) after the "
    u"JOIN functions in .text",
};

constexpr FindingKind CallsOutOfTheBlocks{
    u" call reaches code that is in no block",
    u" calls reach code that is in no block",
    u"a JOIN block holds the words of its own function only, so on the device such a call jumps to whatever "
    u"lies there",
    u"convert with MERGE, whose one block holds all of .text, or keep such calls out of JOIN functions (a helper "
    u"such as __aeabi_ldivmod or __divdi3 and any other name that begins with _, a static function, main)",
};

std::uint32_t codeStart(const ConversionJob& job, std::uint32_t value) {
    return job.platform == TargetPlatform::CMM2 ? value & ~ThumbBit : value;
}

// One JOIN block: the words of [start, end) of .text, and where they lie once the blocks lie
// back to back in the order written.
struct JoinBlock {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t laidAt = 0;

    // Where the byte of .text at address lies among the blocks laid back to back.
    std::uint32_t laidOut(std::uint32_t address) const { return laidAt + (address - start); }
};

// The blocks that JOIN writes: one per function of the list but main, each of whole words, in
// the order of the list; and the code they hold, sorted and merged, so that a lookup is one search.
struct JoinBlocks {
    std::vector<JoinBlock> blocks;  // by start, as the function list is sorted
    std::vector<CodeSpan> spans;

    explicit JoinBlocks(const ConversionJob& job) {
        std::uint64_t laidAt = 0;
        for (const SymbolEntry& function : job.functions) {
            if (function.name == MainName) continue;
            const std::uint32_t start = codeStart(job, function.st_value);
            const std::uint64_t size = WordSize * ((std::uint64_t{function.st_size} + WordSize - 1) / WordSize);
            const auto end = static_cast<std::uint32_t>(std::min<std::uint64_t>(start + size, UINT32_MAX));
            blocks.push_back({start, end, static_cast<std::uint32_t>(laidAt)});
            spans.emplace_back(start, end);
            laidAt += size;
        }
        std::sort(spans.begin(), spans.end());
        mergeSpans();
    }

    void mergeSpans() {
        std::vector<CodeSpan> merged;
        for (const CodeSpan& span : spans) {
            if (!merged.empty() && span.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, span.second);
            } else {
                merged.push_back(span);
            }
        }
        spans = std::move(merged);
    }

    bool hold(std::uint32_t address) const {
        auto after = std::upper_bound(spans.begin(), spans.end(), address,
                                      [](std::uint32_t a, const CodeSpan& span) { return a < span.first; });
        return after != spans.begin() && address < (after - 1)->second;
    }

    // The block that begins last at or before the address, if it holds the address.
    const JoinBlock* holding(std::uint32_t address) const {
        auto after = std::upper_bound(blocks.begin(), blocks.end(), address,
                                      [](std::uint32_t a, const JoinBlock& block) { return a < block.start; });
        if (after == blocks.begin() || address >= (after - 1)->end) return nullptr;
        return &*(after - 1);
    }

    // A call relative to the caller (bl, b.w, bal) keeps its distance when the blocks lie back to
    // back only if nothing of .text that is in no block lies between caller and callee.
    bool keepDistance(std::uint32_t call, std::uint32_t target) const {
        const JoinBlock* caller = holding(call);
        const JoinBlock* callee = holding(target);
        return !caller || !callee || callee->laidOut(target) - caller->laidOut(call) == target - call;
    }

    // The MM+ call rewrite makes a jal a bal to the word whose number the jal names, counted from
    // the first block's first word: the callee's own word only if no word before it is missing.
    bool keepWordNumber(std::uint32_t target) const {
        const JoinBlock* callee = holding(target);
        return !callee || callee->laidOut(target) / WordSize == ((target / WordSize) & basic::TargetWordMask);
    }
};

// The function of .text a call goes to, by its name as the symbol table holds it (the names
// that begin with _ are not read for the function list), else the address.
struct CalleeNames {
    const ConversionJob& job;
    std::istream& file;
    std::vector<std::size_t> byStart;  // the function symbols of .text

    CalleeNames(const ConversionJob& job, std::istream& file) : job(job), file(file) {
        for (std::size_t index = 0; index < job.symbols.size(); ++index) {
            const SymbolEntry& symbol = job.symbols[index];
            if (symbol.type() == STT_FUNC && symbol.st_shndx == job.textIndex) byStart.push_back(index);
        }
        std::stable_sort(byStart.begin(), byStart.end(),
                         [this](std::size_t a, std::size_t b) { return startOf(a) < startOf(b); });
    }

    std::uint32_t startOf(std::size_t symbol) const { return codeStart(job, job.symbols[symbol].st_value); }

    std::optional<std::size_t> holding(std::uint32_t address) const {
        auto after = std::upper_bound(byStart.begin(), byStart.end(), address,
                                      [this](std::uint32_t a, std::size_t b) { return a < startOf(b); });
        if (after == byStart.begin()) return std::nullopt;
        const std::size_t symbol = *(after - 1);
        const bool inside = address == startOf(symbol) || address - startOf(symbol) < job.symbols[symbol].st_size;
        return inside ? std::optional<std::size_t>(symbol) : std::nullopt;
    }

    std::u16string nameOf(const SymbolEntry& symbol) const {
        if (!symbol.name.empty() || job.strtabIndex < 0) return symbol.name;
        const Elf32_Shdr& strings = job.sections[static_cast<std::size_t>(job.strtabIndex)];
        return platform::decodeUtf8(readName(file, strings.sh_offset + symbol.st_name, SymbolNameLimit));
    }

    std::u16string describe(std::uint32_t target) const {
        if (const std::optional<std::size_t> symbol = holding(target)) {
            const std::u16string name = nameOf(job.symbols[*symbol]);
            if (!name.empty()) return quoted(name);
        }
        return hex(target);
    }
};

// The two kinds of findings on the calls of the blocks.
struct JoinCallFindings {
    const JoinBlocks& blocks;
    const CalleeNames& callees;
    CodeFindings outOfTheBlocks;
    CodeFindings acrossGaps;

    void check(std::uint32_t call, std::uint32_t target, bool keepsItsPlace) {
        if (!blocks.hold(target)) {
            outOfTheBlocks.add(call, callees.describe(target));
        } else if (!keepsItsPlace) {
            acrossGaps.add(call, callees.describe(target));
        }
    }
};

void findThumbCalls(const ConversionJob& job, const TextWords& words, JoinCallFindings& findings,
                    std::vector<ThumbInstruction>& walked) {
    const ThumbCode code{job.textAddr, words};
    thumbInstructions(code, findings.blocks.spans, walked);
    for (const ThumbInstruction& instruction : walked) {
        if (!mayBranch(instruction.first)) continue;
        if (const std::optional<std::uint32_t> target = branchTarget(instruction)) {
            findings.check(instruction.address, *target, findings.blocks.keepDistance(instruction.address, *target));
        }
    }
}

void findMipsCalls(const ConversionJob& job, const TextWords& words, JoinCallFindings& findings) {
    const JoinBlocks& blocks = findings.blocks;
    for (const auto& [start, end] : blocks.spans) {
        if (start < job.textAddr) continue;
        const std::uint64_t first = (std::uint64_t{start} - job.textAddr + WordSize - 1) / WordSize;
        const std::uint64_t last =
            std::min<std::uint64_t>(words.size(), (std::uint64_t{end} - job.textAddr) / WordSize);
        for (std::uint64_t index = first; index < last; ++index) {
            const std::uint32_t address = job.textAddr + static_cast<std::uint32_t>(WordSize * index);
            if (const std::optional<MipsCall> call = mipsCall(words[index], address)) {
                const bool rewritten = isRewrittenCall(words[index]);
                const bool keeps = call->relative ? blocks.keepDistance(address, call->target)
                                                  : !rewritten || blocks.keepWordNumber(call->target);
                findings.check(address, call->target, keeps);
            }
        }
    }
}

}  // namespace

std::vector<std::u16string> joinCallWarnings(const ConversionJob& job, const TextWords& textWords,
                                             std::istream& file, WarningDetail detail,
                                             std::vector<ThumbInstruction>& walked) {
    if (job.mode != BuildMode::Join) return {};
    const JoinBlocks blocks(job);
    const CalleeNames callees(job, file);
    JoinCallFindings findings{blocks, callees, {job, CallsOutOfTheBlocks}, {job, CallsAcrossGaps}};
    if (job.platform == TargetPlatform::CMM2) findThumbCalls(job, textWords, findings, walked);
    if (job.platform == TargetPlatform::MMPlus) findMipsCalls(job, textWords, findings);
    std::vector<std::u16string> found = findings.outOfTheBlocks.lines(detail);
    const std::vector<std::u16string> gaps = findings.acrossGaps.lines(detail);
    found.insert(found.end(), gaps.begin(), gaps.end());
    return found;
}

}  // namespace elf
