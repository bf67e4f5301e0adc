#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "job/conversion_job.h"
#include "elf/code_findings.h"
#include "elf/layout_warnings.h"

namespace elf {

namespace {

constexpr std::u16string_view ElsewhereOnTheDevice =
    u"the interpreter runs a block where it stores it, not at its link address, so on the device they reach "
    u"other memory";

constexpr FindingKind MipsHighHalves{
    u" lui instruction forms an address of .text or .rodata",
    u" lui instructions form addresses of .text or .rodata",
    ElsewhereOnTheDevice,
    u"reach constants with ELF2BAS_RUNTIME from elf2bas/position.h and build with -fno-jump-tables",
};

constexpr FindingKind ArmLiteralAddresses{
    u" ldr instruction loads a literal address of .text or .rodata",
    u" ldr instructions load literal addresses of .text or .rodata",
    ElsewhereOnTheDevice,
    u"build with -fPIE, which reaches constants relative to the pc",
};

// The addresses the block's words were linked at: .text, and the constants MERGE writes after it.
struct BlockRange {
    explicit BlockRange(const ConversionJob& job) : job(job) {}
    const ConversionJob& job;

    bool overlaps(std::int64_t low, std::int64_t high) const {
        return overlapsSection(low, high, job.textAddr, job.textSize) ||
               (job.rodataSize != 0 && overlapsSection(low, high, job.rodataAddr, job.rodataSize));
    }
    bool holds(std::uint32_t address) const { return overlaps(address, address); }

    static bool overlapsSection(std::int64_t low, std::int64_t high, std::uint32_t start, std::uint32_t size) {
        return size != 0 && low < std::int64_t{start} + size && high >= std::int64_t{start};
    }
};

// MIPS32 `lui rt, imm` (opcode 15, rs 0). With the addiu, lw or sw after it, it forms an address
// within 32 KiB of imm << 16 either way (the low half is signed).
constexpr std::uint32_t OpcodeShift = 26;
constexpr std::uint32_t LuiOpcode = 15;
constexpr std::uint32_t SourceRegisterMask = 0x03E00000;
constexpr std::uint32_t ImmediateMask = 0xFFFF;
constexpr std::int64_t LowHalfReach = 0x8000;

bool formsBlockAddress(const BlockRange& block, std::uint32_t word) {
    if (word >> OpcodeShift != LuiOpcode || (word & SourceRegisterMask) != 0) return false;
    const std::int64_t high = std::int64_t{word & ImmediateMask} << 16;
    return block.overlaps(high - LowHalfReach, high + LowHalfReach - 1);
}

void findMipsHighHalves(const ConversionJob& job, const std::vector<std::uint32_t>& words, CodeFindings& findings) {
    const BlockRange block(job);
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (formsBlockAddress(block, words[index])) findings.add(job.textAddr + static_cast<std::uint32_t>(4 * index));
    }
}

// Thumb: the halfwords of .text, and the literal loads among its instructions.
struct ThumbCode {
    const ConversionJob& job;
    const std::vector<std::uint32_t>& words;

    std::optional<std::uint32_t> word(std::uint32_t address) const {
        const std::uint32_t offset = address - job.textAddr;
        if (offset % 4 != 0 || offset / 4 >= words.size()) return std::nullopt;
        return words[offset / 4];
    }
    std::optional<std::uint16_t> halfword(std::uint32_t address) const {
        const std::optional<std::uint32_t> holding = word(address & ~3u);
        if (!holding) return std::nullopt;
        return static_cast<std::uint16_t>(*holding >> (address & 2 ? 16 : 0));
    }
};

constexpr std::uint32_t ThumbBit = 1;
constexpr std::uint32_t LongInstructionMin = 0x1D;  // first halfwords 0b11101..0b11111: 32 bits
constexpr std::uint16_t LdrLiteralMask = 0xF800;    // LDR Rt, [pc, #imm8 * 4]
constexpr std::uint16_t LdrLiteral = 0x4800;
constexpr std::uint16_t LdrWideLiteralMask = 0xFF7F;  // LDR.W Rt, [pc, #+/-imm12]
constexpr std::uint16_t LdrWideLiteral = 0xF85F;
constexpr std::uint16_t LdrWideAdd = 0x0080;
constexpr std::uint16_t AddPcMask = 0xFF78;  // ADD Rdn, pc
constexpr std::uint16_t AddPc = 0x4478;
// -fPIE code adds the pc to the literal within a few instructions; so far it is looked for.
constexpr int PcAddReach = 16;

struct LiteralLoad {
    std::uint32_t literalAddress;
    std::uint16_t loadedRegister;
};

bool isLong(std::uint16_t first) { return (first >> 11) >= LongInstructionMin; }

std::optional<LiteralLoad> literalLoad(const ThumbCode& code, std::uint32_t address, std::uint16_t first) {
    const std::uint32_t base = (address + 4) & ~3u;
    if ((first & LdrLiteralMask) == LdrLiteral) {
        return LiteralLoad{base + 4u * (first & 0xFF), static_cast<std::uint16_t>((first >> 8) & 7)};
    }
    if ((first & LdrWideLiteralMask) != LdrWideLiteral) return std::nullopt;
    const std::optional<std::uint16_t> second = code.halfword(address + 2);
    if (!second) return std::nullopt;
    const std::uint32_t offset = *second & 0xFFF;
    return LiteralLoad{(first & LdrWideAdd) ? base + offset : base - offset, static_cast<std::uint16_t>(*second >> 12)};
}

bool pcAddedTo(const ThumbCode& code, std::uint32_t address, std::uint32_t end, std::uint16_t reg) {
    for (int step = 0; step < PcAddReach && address < end; ++step) {
        const std::optional<std::uint16_t> instruction = code.halfword(address);
        if (!instruction) return false;
        const auto destination = static_cast<std::uint16_t>(((*instruction >> 4) & 8) | (*instruction & 7));
        if ((*instruction & AddPcMask) == AddPc && destination == reg) return true;
        address += isLong(*instruction) ? 4 : 2;
    }
    return false;
}

// The code of the functions of .text, local ones too (a MERGE block holds their code as well),
// in address order; code that several symbols share (aliases, overlapping sizes) counts once.
std::vector<std::pair<std::uint32_t, std::uint32_t>> functionSpans(const ConversionJob& job) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (const SymbolEntry& symbol : job.symbols) {
        if (symbol.type() != STT_FUNC || symbol.st_shndx != job.textIndex) continue;
        const std::uint32_t start = symbol.st_value & ~ThumbBit;
        const std::uint64_t end = std::uint64_t{start} + symbol.st_size;
        spans.emplace_back(start, static_cast<std::uint32_t>(std::min<std::uint64_t>(end, UINT32_MAX)));
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

void findArmLiteralAddresses(const ConversionJob& job, const std::vector<std::uint32_t>& words,
                             CodeFindings& findings) {
    const BlockRange block(job);
    const ThumbCode code{job, words};
    std::uint32_t walkedUpTo = 0;
    for (const auto& [start, end] : functionSpans(job)) {
        for (std::uint32_t address = std::max(start, walkedUpTo); address < end;) {
            const std::optional<std::uint16_t> first = code.halfword(address);
            if (!first) break;
            const std::uint32_t next = address + (isLong(*first) ? 4 : 2);
            if (const std::optional<LiteralLoad> load = literalLoad(code, address, *first)) {
                const std::optional<std::uint32_t> literal = code.word(load->literalAddress);
                if (literal && block.holds(*literal) && !pcAddedTo(code, next, end, load->loadedRegister)) {
                    findings.add(address);
                }
            }
            address = next;
            walkedUpTo = std::max(walkedUpTo, address);
        }
    }
}

}  // namespace

std::vector<std::u16string> addressWarnings(const ConversionJob& job, const std::vector<std::uint32_t>& textWords,
                                            WarningDetail detail) {
    if (job.platform == TargetPlatform::MMPlus) {
        CodeFindings findings(job, MipsHighHalves);
        findMipsHighHalves(job, textWords, findings);
        return findings.lines(detail);
    }
    if (job.platform == TargetPlatform::CMM2) {
        CodeFindings findings(job, ArmLiteralAddresses);
        findArmLiteralAddresses(job, textWords, findings);
        return findings.lines(detail);
    }
    return {};
}

}  // namespace elf
