#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ConversionJob;

namespace elf {

// How much a scripted run tells of the instructions behind a warning: one line per kind of
// problem, or one line per function (--verbose).
enum class WarningDetail { Summary, PerFunction };

// The words of one kind of finding: "N <one|several>", then what it means on the device and
// what to change, joined by "; ".
struct FindingKind {
    std::u16string_view one;      // " j instruction jumps into .text"
    std::u16string_view several;  // " j instructions jump into .text"
    std::u16string_view consequence;
    std::u16string_view advice;
};

// Instructions of .text with one kind of problem, counted by the named function of .text that
// holds them (in the order of the symbol table), the instructions outside every function last.
struct CodeFindings {
    CodeFindings(const ConversionJob& job, const FindingKind& kind);

    // The address of an instruction with the problem; addresses are added in ascending order.
    void add(std::uint32_t address);
    // The same for an instruction that goes somewhere: target names where (a quoted name or an
    // address); the lines name each place's targets, each once (the first three in the summary).
    void add(std::uint32_t address, const std::u16string& target);

    // Nothing when nothing was added; else one summary line (the count, the first three places
    // with the address of their first instruction, the consequence), or one line per place.
    std::vector<std::u16string> lines(WarningDetail detail) const;

private:
    struct Place {
        std::uint32_t count = 0;
        std::uint32_t firstAddress = 0;
        std::vector<std::u16string> targets;  // in the order first met
        std::set<std::u16string> knownTargets;
    };
    static constexpr std::size_t OutsideFunctions = static_cast<std::size_t>(-1);

    std::optional<std::size_t> holding(std::uint32_t address) const;
    std::uint32_t startOf(std::size_t symbol) const;
    Place& placeOf(std::uint32_t address);
    std::u16string placeName(std::size_t key) const;
    std::u16string perPlaceLine(std::size_t key, const Place& place) const;
    std::u16string summaryLine() const;

    const ConversionJob& job;
    const FindingKind& kind;
    std::vector<std::size_t> byAddress;  // symbol indexes of the named functions of .text
    std::map<std::size_t, Place> places;  // by symbol index
    std::uint32_t total = 0;
};

}  // namespace elf
