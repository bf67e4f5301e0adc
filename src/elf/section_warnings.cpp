/*
 * Builds the lines that warn a user about constant data or code that is left out of the output, or
 * that comes out wrong because of where it was linked. It works on the section table and the .text
 * and .rodata fields that openElf fills in, together with a list of section names in the same
 * order as that table. The constant data sections are gone through first, then .text gets at most
 * one line: either it was not recognised, or it was but starts off a MiB boundary. The job is only
 * read, so openElf must have filled it before.
 */
#include <optional>
#include <string_view>

#include "job/conversion_job.h"
#include "elf/layout_warnings.h"
#include "elf/warning_text.h"

namespace elf {

namespace {

using warning_text::decimal;
using warning_text::hex;
using warning_text::quoted;

constexpr std::string_view TextName = ".text";
constexpr std::string_view RodataName = ".rodata";
// The closing dot keeps .rodata itself out: .rodata.str1.4 matches, while .rodata and .rodata1 do
// not.
constexpr std::string_view RodataPartPrefix = ".rodata.";
constexpr std::uint32_t SHF_ALLOC = 0x2;

// main's offset word, the JOIN file offsets and the MM+ call rewrite all count from the start
// of the MiB in which the code lies.
constexpr std::uint32_t CodeAlignment = 0x100000;

constexpr std::u16string_view SectionWord = u"section ";
constexpr std::u16string_view OpenDetails = u" (";
constexpr std::u16string_view BytesWord = u" bytes";
constexpr std::u16string_view TypeWord = u"type ";
constexpr std::u16string_view FlagsWord = u"flags ";
constexpr std::u16string_view DetailSeparator = u", ";
constexpr std::u16string_view CloseDetails = u")";

// Advice that follows a section's details begins with its own space or comma, since sectionLine
// puts nothing between the closing bracket and the advice.
constexpr std::u16string_view RodataFlagsAdvice =
    u" is not taken as constant data, so it is not written: it needs type PROGBITS and flags AX, "
    u"for example objcopy --set-section-flags .rodata=alloc,load,readonly,code";
constexpr std::u16string_view RodataReplacedAdvice =
    u" is not written: a later section named .rodata takes its place; merge them into one in the linker script";
constexpr std::u16string_view RodataPartAdvice =
    u" is not written: only the section named .rodata is; collect *(.rodata*) into .rodata in the linker script";
constexpr std::u16string_view TextFlagsAdvice =
    u" is not taken as code, so no code is written: code needs type PROGBITS and flags AX (0x6) or 0x10000006; "
    u"build without -mpure-code or -mexecute-only";
// Used as a whole line, with no section name or details before it, so it has no leading space.
constexpr std::u16string_view NoTextAdvice =
    u"no section is named .text, so no code is written: name the code section .text in the linker script";
constexpr std::u16string_view TextStartsAt = u"section '.text' starts at ";
constexpr std::u16string_view TextAlignmentAdvice =
    u", not at a 1 MiB boundary: main's offset word, the JOIN file offsets and the MM+ call rewrite come out "
    u"wrong; link .text at a multiple of 0x100000 (-Wl,-Ttext=ADDRESS or the linker script)";
constexpr std::u16string_view PrecedingSectionStart = u"; ";
constexpr std::u16string_view PrecedingSectionAdvice =
    u" lies before it in that MiB: place it after .text or leave it out (for a build-id note, -Wl,--build-id=none)";

std::u16string sizeDetail(const Elf32_Shdr& section) {
    return decimal(section.sh_size) + std::u16string(BytesWord);
}

// The flags are in hex so that they compare directly with the 0x6 and 0x10000006 that the advice
// for .text names.
std::u16string typeAndFlags(const Elf32_Shdr& section) {
    return std::u16string(TypeWord) + decimal(section.sh_type) + std::u16string(DetailSeparator) +
           std::u16string(FlagsWord) + hex(section.sh_flags);
}

// With the name .rodata.str and a size of 12 this gives: section '.rodata.str' (12 bytes),
// followed by the advice.
std::u16string sectionLine(std::string_view name, const std::u16string& details, std::u16string_view advice) {
    return std::u16string(SectionWord) + quoted(name) + std::u16string(OpenDetails) + details +
           std::u16string(CloseDetails) + std::u16string(advice);
}

bool rodataWritten(const ConversionJob& job, std::size_t index) {
    return job.rodataSize != 0 && job.rodataIndex == index;
}

// Adds at most one line for a section. names must have an entry for each section of the job, as it
// is indexed without a check.
void checkRodata(const ConversionJob& job, const std::vector<std::string>& names, std::vector<std::u16string>& found) {
    for (std::size_t index = 0; index < job.sections.size(); ++index) {
        const Elf32_Shdr& section = job.sections[index];
        const std::string& name = names[index];
        // An empty section loses nothing by being left out.
        if (section.sh_size == 0) continue;
        if (name.starts_with(RodataPartPrefix)) {
            found.push_back(sectionLine(name, sizeDetail(section), RodataPartAdvice));
        } else if (name == RodataName && !rodataWritten(job, index)) {
            // openElf overwrites its record with each .rodata it accepts, so the last one wins. If
            // sections 3 and 7 are both accepted, rodataIndex is 7 and section 3 is reported as
            // replaced. If 7 is refused for its flags, rodataIndex stays 3 and the line for 7
            // shows its type and flags instead.
            const bool replacedByLater = job.rodataSize != 0 && job.rodataIndex > index;
            found.push_back(replacedByLater
                                ? sectionLine(name, sizeDetail(section), RodataReplacedAdvice)
                                : sectionLine(name, sizeDetail(section) + std::u16string(DetailSeparator) +
                                                        typeAndFlags(section),
                                              RodataFlagsAdvice));
        }
    }
}

// The last section named .text is the one a user means; openElf would have taken it too.
std::optional<std::size_t> lastSectionNamedText(const std::vector<std::string>& names) {
    std::optional<std::size_t> last;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == TextName) last = index;
    }
    return last;
}

// Meant for a job whose .text was not recognised: a section of that name that exists all the same
// must have failed on type or flags, so both are shown.
std::u16string missingTextLine(const ConversionJob& job, const std::vector<std::string>& names) {
    const std::optional<std::size_t> text = lastSectionNamedText(names);
    if (!text) return std::u16string(NoTextAdvice);
    return sectionLine(names[*text], typeAndFlags(job.sections[*text]), TextFlagsAdvice);
}

// The allocated section that lies lowest between the start of .text's MiB and .text: the one
// that pushed the code off the boundary.
std::optional<std::size_t> sectionBeforeText(const ConversionJob& job) {
    // Rounds down to the MiB: a .text at 0x10000024 gives 0x10000000, and the search covers the
    // 0x24 bytes between.
    const std::uint32_t boundary = job.textAddr - job.textAddr % CodeAlignment;
    std::optional<std::size_t> lowest;
    for (std::size_t index = 0; index < job.sections.size(); ++index) {
        const Elf32_Shdr& section = job.sections[index];
        // Sections without SHF_ALLOC take no room in memory, and their address is often 0, which
        // would match whenever .text lies in the first MiB.
        const bool allocated = (section.sh_flags & SHF_ALLOC) != 0 && section.sh_size != 0;
        // The upper bound also leaves out .text itself.
        if (!allocated || section.sh_addr < boundary || section.sh_addr >= job.textAddr) continue;
        // Of two sections at the same address the earlier in the table is kept.
        if (!lowest || section.sh_addr < job.sections[*lowest].sh_addr) lowest = index;
    }
    return lowest;
}

std::u16string misalignedTextLine(const ConversionJob& job, const std::vector<std::string>& names) {
    std::u16string line = std::u16string(TextStartsAt) + hex(job.textAddr) + std::u16string(TextAlignmentAdvice);
    // When no section lies before .text, the line ends with the linking advice alone.
    if (const std::optional<std::size_t> before = sectionBeforeText(job)) {
        line += PrecedingSectionStart;
        line += SectionWord;
        line += quoted(names[*before]);
        line += PrecedingSectionAdvice;
    }
    return line;
}

}  // namespace

// The bound is tested before the name is looked up, so a job without sections gives false.
bool textRecognised(const ConversionJob& job, const std::vector<std::string>& sectionNames) {
    return job.textIndex < sectionNames.size() && sectionNames[job.textIndex] == TextName;
}

std::vector<std::u16string> sectionWarnings(const ConversionJob& job, const std::vector<std::string>& sectionNames) {
    std::vector<std::u16string> found;
    checkRodata(job, sectionNames, found);
    // The alignment is looked at only once .text is recognised, because textAddr describes the
    // code only then.
    if (!textRecognised(job, sectionNames)) {
        found.push_back(missingTextLine(job, sectionNames));
    } else if (job.textAddr % CodeAlignment != 0) {
        found.push_back(misalignedTextLine(job, sectionNames));
    }
    return found;
}

}  // namespace elf
