/*
 * Groups the addresses of reported instructions by the function that holds them and turns the
 * groups into warning text. The constructor builds an index of function symbols sorted by start;
 * each add looks its address up there and updates one place, and lines renders the places at the
 * end. Job and kind are held by reference and places are keyed by symbol index, so both objects
 * must outlive this one and the symbol table must keep its order meanwhile.
 */
#include "elf/code_findings.h"

#include <algorithm>

#include "job/conversion_job.h"
#include "elf/warning_text.h"

namespace elf {

namespace {

using warning_text::decimal;
using warning_text::hex;
using warning_text::quoted;

// Thumb function symbols carry the low bit; the code begins one byte before.
constexpr std::uint32_t ThumbBit = 1;
// Limits both the places named in a summary and the targets named for each of them.
constexpr std::size_t PlacesNamed = 3;

constexpr std::u16string_view FunctionWord = u"function ";
constexpr std::u16string_view TextSectionWord = u"section '.text'";
constexpr std::u16string_view CountStart = u": ";
constexpr std::u16string_view FirstAt = u" (the first at ";
constexpr std::u16string_view ThenConsequence = u") and ";

constexpr std::u16string_view InPlaces = u", in ";
constexpr std::u16string_view OneFunction = u" function";
constexpr std::u16string_view SeveralFunctions = u" functions";
constexpr std::u16string_view AndOutside = u" and outside any function";
constexpr std::u16string_view ListStart = u": ";
constexpr std::u16string_view PlaceAt = u" at ";
constexpr std::u16string_view OutsideAt = u"outside any function at ";
constexpr std::u16string_view ListSeparator = u", ";
constexpr std::u16string_view MoreStart = u" and ";
constexpr std::u16string_view MoreEnd = u" more (--verbose lists each)";
constexpr std::u16string_view ClauseSeparator = u"; ";
constexpr std::u16string_view TargetsStart = u" to ";
constexpr std::u16string_view TargetsInDetailStart = u", to ";
constexpr std::u16string_view TargetSeparator = u", ";
constexpr std::u16string_view LastTargetSeparator = u" and ";
constexpr std::u16string_view MoreTargetsEnd = u" more";

// "'a'", "'a' and 'b'", "'a', 'b' and 'c'"; past the limit "'a', 'b', 'c' and 2 more".
std::u16string targetList(const std::vector<std::u16string>& targets, std::size_t limit) {
    // Five targets with a limit of 3 show three joined by commas, then " and 2 more"; the inner "
    // and " appears only when the last target of all is shown.
    const std::size_t shown = std::min(targets.size(), limit);
    std::u16string list;
    for (std::size_t index = 0; index < shown; ++index) {
        if (index != 0) list += index + 1 == targets.size() ? LastTargetSeparator : TargetSeparator;
        list += targets[index];
    }
    if (shown < targets.size()) {
        list += LastTargetSeparator;
        list += decimal(targets.size() - shown);
        list += MoreTargetsEnd;
    }
    return list;
}

}  // namespace

CodeFindings::CodeFindings(const ConversionJob& job, const FindingKind& kind) : job(job), kind(kind) {
    for (std::size_t index = 0; index < job.symbols.size(); ++index) {
        const SymbolEntry& symbol = job.symbols[index];
        if (symbol.type() == STT_FUNC && symbol.st_shndx == job.textIndex && !symbol.name.empty()) {
            byAddress.push_back(index);
        }
    }
    // Functions with the same start keep their symbol table order, so which of them holding picks
    // does not vary between runs.
    std::stable_sort(byAddress.begin(), byAddress.end(),
                     [this](std::size_t a, std::size_t b) { return startOf(a) < startOf(b); });
}

// On CMM2 a symbol value of 0x101 starts at 0x100; sorting and lookup must both use this value, or
// the binary search would miss.
std::uint32_t CodeFindings::startOf(std::size_t symbol) const {
    const std::uint32_t value = job.symbols[symbol].st_value;
    return job.platform == TargetPlatform::CMM2 ? value & ~ThumbBit : value;
}

// The function that begins last at or before the address, if the address lies inside it: a
// search per finding, not a pass over the symbol table.
std::optional<std::size_t> CodeFindings::holding(std::uint32_t address) const {
    auto after = std::upper_bound(byAddress.begin(), byAddress.end(), address,
                                  [this](std::uint32_t a, std::size_t b) { return a < startOf(b); });
    // No function starts at or before the address, so there is no element to step back to.
    if (after == byAddress.begin()) return std::nullopt;
    const std::size_t symbol = *(after - 1);
    // The start is not above the address, so the difference cannot wrap, and no sum of start and
    // size can overflow. Start 0x100 with size 0x20 holds 0x11F but not 0x120; a size of 0 holds
    // nothing.
    if (address - startOf(symbol) < job.symbols[symbol].st_size) return symbol;
    return std::nullopt;
}

CodeFindings::Place& CodeFindings::placeOf(std::uint32_t address) {
    // The first access creates an empty place. OutsideFunctions is the largest possible key, so
    // the map keeps that place last.
    Place& place = places[holding(address).value_or(OutsideFunctions)];
    // Only the first address added is kept, which is the lowest one because callers add in
    // ascending order.
    if (place.count++ == 0) place.firstAddress = address;
    ++total;
    return place;
}

void CodeFindings::add(std::uint32_t address) { placeOf(address); }

void CodeFindings::add(std::uint32_t address, const std::u16string& target) {
    Place& place = placeOf(address);
    // The set tells whether a target is new, while the vector keeps the order of meeting for the
    // text.
    if (place.knownTargets.insert(target).second) place.targets.push_back(target);
}

std::u16string CodeFindings::placeName(std::size_t key) const {
    if (key == OutsideFunctions) return std::u16string(TextSectionWord);
    return std::u16string(FunctionWord) + quoted(job.symbols[key].name);
}

std::u16string CodeFindings::perPlaceLine(std::size_t key, const Place& place) const {
    std::u16string line = placeName(key);
    line += CountStart;
    line += decimal(place.count);
    line += place.count == 1 ? kind.one : kind.several;
    line += FirstAt;
    line += hex(place.firstAddress);
    if (!place.targets.empty()) {
        line += TargetsInDetailStart;
        // The limit equals the number of targets, so none is cut off here, unlike in the summary.
        line += targetList(place.targets, place.targets.size());
    }
    line += ThenConsequence;
    line += kind.consequence;
    line += ClauseSeparator;
    line += kind.advice;
    return line;
}

std::u16string CodeFindings::summaryLine() const {
    const bool outside = places.contains(OutsideFunctions);
    // The place outside functions is an entry of the map too, so it is taken off the count of
    // functions.
    const std::size_t functions = places.size() - (outside ? 1 : 0);
    std::u16string line = decimal(total);
    line += total == 1 ? kind.one : kind.several;
    // Code outside every function alone needs no count of functions: the list says where it is.
    if (functions != 0) {
        line += InPlaces;
        line += decimal(functions);
        line += functions == 1 ? OneFunction : SeveralFunctions;
        if (outside) line += AndOutside;
    }
    line += ListStart;
    std::size_t named = 0;
    for (const auto& [key, place] : places) {
        // Places come in key order, so the summary names the first by symbol index, not those with
        // the most findings.
        if (named == PlacesNamed) break;
        if (named++ != 0) line += ListSeparator;
        if (key == OutsideFunctions) {
            line += OutsideAt;
        } else {
            line += quoted(job.symbols[key].name);
            line += PlaceAt;
        }
        line += hex(place.firstAddress);
        if (!place.targets.empty()) {
            line += TargetsStart;
            line += targetList(place.targets, PlacesNamed);
        }
    }
    // With five places, three are named and " and 2 more" follows.
    if (places.size() > PlacesNamed) {
        line += MoreStart;
        line += decimal(places.size() - PlacesNamed);
        line += MoreEnd;
    }
    line += ClauseSeparator;
    line += kind.consequence;
    line += ClauseSeparator;
    line += kind.advice;
    return line;
}

std::vector<std::u16string> CodeFindings::lines(WarningDetail detail) const {
    // Past this point at least one place exists, so a summary never reports a total of 0.
    if (places.empty()) return {};
    if (detail == WarningDetail::Summary) return {summaryLine()};
    std::vector<std::u16string> found;
    for (const auto& [key, place] : places) found.push_back(perPlaceLine(key, place));
    return found;
}

}  // namespace elf
