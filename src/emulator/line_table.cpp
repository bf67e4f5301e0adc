/*
 * Decodes DWARF line number tables of versions 2 to 5 into one table of rows and file names, and
 * finds the C line that covers a link address. readLineTable walks the units: readHeader gathers a
 * unit's files and opcode settings, then LineProgram runs its opcodes and appends rows. Units
 * share the one table, so a unit's file indexes are shifted by the number of files already there.
 * Damaged input shows as a failed Reader, and the rows gathered before it are kept. lineAt depends
 * on the rows staying in the order the programs emitted them, since a row ends where the next one
 * begins.
 */
#include "emulator/line_table.h"

#include <map>

namespace emulator {
namespace {

// Standard opcodes of the line program.
enum : std::uint8_t {
    ExtendedOpcode = 0,
    Copy = 1,
    AdvancePc = 2,
    AdvanceLine = 3,
    SetFile = 4,
    ConstAddPc = 8,
    FixedAdvancePc = 9,
};
// Extended opcodes; a file defined inside a DWARF 2 program is not named.
enum : std::uint8_t { EndSequence = 1, SetAddress = 2 };
// Forms of the DWARF 5 directory and file entries.
enum : std::uint64_t {
    FormBlock2 = 0x03,
    FormBlock4 = 0x04,
    FormData2 = 0x05,
    FormData4 = 0x06,
    FormData8 = 0x07,
    FormString = 0x08,
    FormBlock = 0x09,
    FormBlock1 = 0x0a,
    FormData1 = 0x0b,
    FormStrp = 0x0e,
    FormUdata = 0x0f,
    FormData16 = 0x1e,
    FormLineStrp = 0x1f,
};
enum : std::uint64_t { ContentPath = 1, ContentDirectoryIndex = 2 };

constexpr std::uint32_t Dwarf64Escape = 0xFFFFFFFF;
constexpr std::uint16_t FirstVersion = 2;
constexpr std::uint16_t FilesFromZeroVersion = 5;
constexpr std::uint16_t MaxOpsVersion = 4;
constexpr std::uint16_t LastVersion = 5;

// Reads little-endian fields of a section; a read past its end marks the reader failed and
// gives zeros, so that a damaged table ends its unit instead of the program.
struct Reader {
    // Only a view, as are the strings that text() returns, so the section's bytes must outlive
    // both.
    std::string_view bytes;
    std::size_t at = 0;
    bool failed = false;

    bool atEnd() const { return failed || at >= bytes.size(); }

    // The size must be at most 8, or the shift below would leave the 64-bit value. Size 0 reads
    // nothing and gives 0.
    std::uint64_t fixed(std::size_t size) {
        // The position can lie past the end, as callers set it from lengths the table states. The
        // min then makes the bytes left 0, where a plain subtraction would wrap.
        if (bytes.size() - std::min(at, bytes.size()) < size) {
            failed = true;
            at = bytes.size();
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < size; ++index) {
            // The lowest byte comes first: 0x34 0x12 gives 0x1234. Going through unsigned char
            // keeps bytes from 0x80 up from spreading their sign over the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + index])) << (8 * index);
        }
        at += size;
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(fixed(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(fixed(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(fixed(4)); }

    // Takes seven bits from a byte, lowest group first, until one has its top bit clear. For 0x80
    // 0x01 the first byte adds 0 and asks for more, the second adds 1 << 7, so the value is 128.
    std::uint64_t uleb() {
        std::uint64_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t byte = u8();
            // Shifting by 64 or more is undefined. Surplus bytes are still read, so the position
            // ends up after the number, but their bits are dropped.
            if (shift < 64) value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0 || failed) return value;
        }
    }
    std::int64_t sleb() {
        std::uint64_t bits = 0;
        unsigned shift = 0;
        std::uint8_t byte = 0;
        do {
            byte = u8();
            if (shift < 64) bits |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            shift += 7;
        } while ((byte & 0x80) != 0 && !failed);
        // Bit 0x40 of the last byte is the sign and is spread over the bits above. The single byte
        // 0x7F gives -1, while 0x3F stays 63.
        if (shift < 64 && (byte & 0x40) != 0) bits |= ~std::uint64_t{0} << shift;
        return static_cast<std::int64_t>(bits);
    }
    // Returns the bytes up to the zero and moves past it. An empty result can mean an empty string
    // or a missing end, so loops over strings test failed too.
    std::string_view text() {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string_view::npos) {
            failed = true;
            at = bytes.size();
            return {};
        }
        const std::string_view found = bytes.substr(at, end - at);
        at = end + 1;
        return found;
    }
    void skip(std::uint64_t count) {
        // The count is compared in 64 bits before it is narrowed, so a huge one cannot be cut down
        // to a small skip.
        if (count > bytes.size() - std::min(at, bytes.size())) {
            failed = true;
            at = bytes.size();
            return;
        }
        at += static_cast<std::size_t>(count);
    }
};

std::string_view stringAt(std::string_view section, std::uint64_t offset) {
    // An offset outside the section, or a section that is absent and so empty, gives an empty
    // string. One without a closing zero runs to the section's end.
    if (offset >= section.size()) return {};
    const std::size_t end = section.find('\0', static_cast<std::size_t>(offset));
    return section.substr(static_cast<std::size_t>(offset), end == std::string_view::npos ? end : end - offset);
}

// A file as the table names it: with its directory unless that is the compilation's own.
std::string joinPath(std::string_view directory, std::string_view name) {
    // A name that is already absolute ignores the directory. Otherwise "src" and "a.c" give
    // "src/a.c", and "src/" gives the same.
    if (directory.empty() || name.starts_with('/')) return std::string(name);
    std::string path(directory);
    if (!path.ends_with('/')) path += '/';
    return path + std::string(name);
}

struct UnitHeader {
    std::uint16_t version = 0;
    bool dwarf64 = false;
    std::uint8_t minimumInstructionLength = 1;
    std::int8_t lineBase = 0;
    std::uint8_t lineRange = 1;
    std::uint8_t opcodeBase = 1;
    // How many operands a standard opcode takes; entry 0 belongs to opcode 1.
    std::vector<std::uint8_t> opcodeLengths;
    std::vector<std::string> directories;
    std::vector<std::string> files;  // each with its directory
};

// What an attribute means and how it is encoded; a list of these describes the layout of the
// entries that follow it.
struct EntryFormat {
    std::uint64_t content;
    std::uint64_t form;
};

// One attribute of a DWARF 5 entry: its text for a path, its number for an index, else skipped.
struct AttributeValue {
    std::string_view text;
    std::uint64_t number = 0;
};

// The form alone decides how many bytes are used up. An attribute nobody needs must still be read
// or skipped in full, or the ones after it would be read from the wrong place.
AttributeValue readAttribute(Reader& in, std::uint64_t form, const UnitHeader& unit, const DebugSections& sections) {
    const std::size_t offsetSize = unit.dwarf64 ? 8 : 4;
    switch (form) {
        case FormString: return {in.text(), 0};
        case FormLineStrp: return {stringAt(sections.lineStrings, in.fixed(offsetSize)), 0};
        case FormStrp: return {stringAt(sections.strings, in.fixed(offsetSize)), 0};
        case FormUdata: return {{}, in.uleb()};
        case FormData1: return {{}, in.u8()};
        case FormData2: return {{}, in.u16()};
        case FormData4: return {{}, in.u32()};
        case FormData8: return {{}, in.fixed(8)};
        case FormData16: in.skip(16); return {};
        case FormBlock: in.skip(in.uleb()); return {};
        case FormBlock1: in.skip(in.u8()); return {};
        case FormBlock2: in.skip(in.u16()); return {};
        case FormBlock4: in.skip(in.u32()); return {};
        // The length of an unknown form is unknown too, so nothing after it could be found.
        default: in.failed = true; return {};
    }
}

// The directory or file entries of a DWARF 5 header, as (path, directory index) pairs.
std::vector<std::pair<std::string, std::uint64_t>> readEntries(Reader& in, const UnitHeader& unit,
                                                               const DebugSections& sections) {
    std::vector<EntryFormat> formats(in.u8());
    // Braces evaluate from left to right, which makes the content code be read before the form.
    // Arguments of an ordinary function call would not promise that order.
    for (EntryFormat& format : formats) format = {in.uleb(), in.uleb()};
    const std::uint64_t count = in.uleb();
    std::vector<std::pair<std::string, std::uint64_t>> entries;
    // Every entry takes a byte at least: a count beyond the bytes left is a damaged header.
    if (formats.empty() || count > in.bytes.size() - std::min(in.at, in.bytes.size())) {
        in.failed = true;
        return entries;
    }
    for (std::uint64_t index = 0; index < count && !in.failed; ++index) {
        std::pair<std::string, std::uint64_t> entry;
        for (const EntryFormat& format : formats) {
            const AttributeValue value = readAttribute(in, format.form, unit, sections);
            // Other contents, such as a size or a checksum, have been read to move past them and
            // are dropped here.
            if (format.content == ContentPath) entry.first = value.text;
            if (format.content == ContentDirectoryIndex) entry.second = value.number;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string directoryOf(const UnitHeader& unit, std::uint64_t index) {
    // The compilation's own folder (index 0) is left out: the names are shown as compiled.
    if (index == 0 || index >= unit.directories.size()) return {};
    return unit.directories[static_cast<std::size_t>(index)];
}

void readFileNames(Reader& in, UnitHeader& unit, const DebugSections& sections) {
    // Version 5 lists the compilation's folder and the first file as entries 0. The older layout
    // leaves index 0 unlisted, so placeholders are added below to make stored indexes usable as
    // they are. Directories come first in both, and file entries refer to them by index.
    if (unit.version >= FilesFromZeroVersion) {
        for (auto& [path, unused] : readEntries(in, unit, sections)) unit.directories.push_back(path);
        for (auto& [path, directory] : readEntries(in, unit, sections)) {
            unit.files.push_back(joinPath(directoryOf(unit, directory), path));
        }
        return;
    }
    unit.directories.emplace_back();  // index 0: the compilation's folder
    // An empty string closes the list; the file list below ends the same way.
    for (std::string_view directory = in.text(); !directory.empty() && !in.failed; directory = in.text()) {
        unit.directories.emplace_back(directory);
    }
    unit.files.emplace_back();  // files count from 1
    for (std::string_view name = in.text(); !name.empty() && !in.failed; name = in.text()) {
        const std::uint64_t directory = in.uleb();
        in.uleb();  // time
        in.uleb();  // length
        unit.files.push_back(joinPath(directoryOf(unit, directory), name));
    }
}

bool readHeader(Reader& in, UnitHeader& unit, const DebugSections& sections, std::size_t& programStart) {
    unit.version = in.u16();
    if (unit.version < FirstVersion || unit.version > LastVersion) return false;
    if (unit.version >= FilesFromZeroVersion) {
        in.u8();  // address size
        in.u8();  // segment selector size
    }
    const std::uint64_t headerLength = in.fixed(unit.dwarf64 ? 8 : 4);
    // The header length counts from the byte after it, so the position is taken right here. The
    // program can then be found even when the header has more fields than are read below. Limiting
    // the length keeps a damaged one from wrapping the sum.
    programStart = in.at + static_cast<std::size_t>(std::min<std::uint64_t>(headerLength, in.bytes.size()));
    unit.minimumInstructionLength = in.u8();
    if (unit.version >= MaxOpsVersion) in.u8();  // operations per instruction: 1 on these cores
    in.u8();                                     // default is_stmt
    // Signed: the byte 0xFB means -5, which lets special opcodes step back in the source.
    unit.lineBase = static_cast<std::int8_t>(in.u8());
    unit.lineRange = in.u8();
    unit.opcodeBase = in.u8();
    // The line range is a divisor in LineProgram, and an opcode base of 0 would turn even opcode 0
    // into a special one.
    if (unit.lineRange == 0 || unit.opcodeBase == 0) return false;
    // The base is one more than the last standard opcode, so a base of 13 brings 12 lengths.
    for (std::uint8_t opcode = 1; opcode < unit.opcodeBase; ++opcode) unit.opcodeLengths.push_back(in.u8());
    readFileNames(in, unit, sections);
    return !in.failed;
}

// Runs the line program of one unit, adding its rows with file indexes into the table's files.
struct LineProgram {
    const UnitHeader& unit;
    LineTable& table;
    // Index in the table of this unit's file 0. With 5 files there before, this unit's file 2
    // becomes 7 in the rows.
    std::uint32_t fileBase;
    // The registers of the line program. Their start values are set by DWARF, and reset() must
    // restore the same ones after a sequence.
    std::uint64_t address = 0;
    std::uint64_t file = 1;
    std::int64_t line = 1;

    void emit(bool endSequence) {
        // An index the unit does not have falls back to file 0, which exists because readLineTable
        // passes over units without files.
        const std::uint64_t index = file < unit.files.size() ? file : 0;
        // A negative line is stored as 0, which lineAt takes to mean that no line is known.
        table.rows.push_back({static_cast<std::uint32_t>(address), fileBase + static_cast<std::uint32_t>(index),
                              static_cast<std::uint32_t>(line < 0 ? 0 : line), endSequence});
    }
    void reset() {
        address = 0;
        file = 1;
        line = 1;
    }
    // Operations count instructions of the minimum length: with a length of 2, 3 operations add 6
    // bytes.
    void advance(std::uint64_t operations) { address += operations * unit.minimumInstructionLength; }
    // A damaged table may add any amount: the line wraps as the register of its 64 bits would.
    void addLines(std::int64_t delta) {
        line = static_cast<std::int64_t>(static_cast<std::uint64_t>(line) + static_cast<std::uint64_t>(delta));
    }

    void extended(Reader& in) {
        const std::uint64_t length = in.uleb();
        // The stated length covers the opcode byte and its operands. The end is fixed before
        // anything is read, so opcodes not handled here are stepped over whole.
        const std::size_t end = in.at + static_cast<std::size_t>(std::min<std::uint64_t>(length, in.bytes.size()));
        const std::uint8_t opcode = length == 0 ? 0 : in.u8();
        if (opcode == EndSequence) {
            emit(true);
            reset();
        } else if (opcode == SetAddress) {
            // The address fills what the opcode byte leaves: length 5 gives 4 bytes. The opcode
            // was read, so length is at least 1 and the subtraction cannot wrap; the limit of 8 is
            // what fixed() can hold.
            address = in.fixed(static_cast<std::size_t>(length - 1 > 8 ? 8 : length - 1));
        }
        in.at = end;
    }

    void standard(Reader& in, std::uint8_t opcode) {
        switch (opcode) {
            case Copy: emit(false); break;
            case AdvancePc: advance(in.uleb()); break;
            case AdvanceLine: addLines(in.sleb()); break;
            case SetFile: file = in.uleb(); break;
            // Moves the address as special opcode 255 would, but adds no row and leaves the line.
            // With base 13 and range 14 that is 242 / 14 = 17 operations.
            case ConstAddPc: advance((255u - unit.opcodeBase) / unit.lineRange); break;
            // The one advance that is in plain bytes, not scaled by the minimum instruction
            // length.
            case FixedAdvancePc: address += in.u16(); break;
            default:
                // Operands of any other standard opcode are LEB128 numbers, as many as the header says.
                for (std::uint8_t operand = 0; operand < unit.opcodeLengths[opcode - 1u]; ++operand) in.uleb();
        }
    }

    void run(Reader& in, std::size_t end) {
        // Positions count from the start of the section, as the unit's reader begins there too, so
        // end can be compared directly.
        while (in.at < end && !in.failed) {
            const std::uint8_t opcode = in.u8();
            // Tested first because the header sets the border: with base 10, opcode 10 is special
            // although later versions define it as a standard one. What reaches standard() is thus
            // from 1 to base - 1 and has an entry in opcodeLengths.
            if (opcode >= unit.opcodeBase) {
                // One byte moves both address and line, then adds a row. With base 13, line base
                // -5 and range 14, opcode 75 gives 62: 62 / 14 = 4 operations, and the remainder 6
                // adds -5 + 6 = 1 line.
                const unsigned adjusted = opcode - unit.opcodeBase;
                advance(adjusted / unit.lineRange);
                addLines(unit.lineBase + static_cast<int>(adjusted % unit.lineRange));
                emit(false);
            } else if (opcode == ExtendedOpcode) {
                extended(in);
            } else {
                standard(in, opcode);
            }
        }
    }
};

}  // namespace

LineTable readLineTable(const DebugSections& sections) {
    LineTable table;
    Reader in{sections.line};
    while (!in.atEnd()) {
        UnitHeader unit;
        std::uint64_t length = in.u32();
        // This value in the first four bytes marks 64-bit DWARF; the real length follows in eight
        // bytes, and offsets in the unit are eight bytes as well.
        if (length == Dwarf64Escape) {
            unit.dwarf64 = true;
            length = in.fixed(8);
        }
        // After a good read the position is within the section, so the subtraction cannot wrap. A
        // unit said to be longer than the rest ends the reading.
        if (in.failed || length > in.bytes.size() - in.at) break;
        const std::size_t end = in.at + static_cast<std::size_t>(length);
        std::size_t programStart = 0;
        // The view is cut at the unit's end but keeps the section's start, so positions mean the
        // same in both readers and the unit cannot read into the next one.
        Reader unitIn{in.bytes.substr(0, end), in.at};
        // A header that cannot be read, or is of another version, ends the whole reading; units
        // before it keep their rows.
        if (!readHeader(unitIn, unit, sections, programStart)) break;
        in.at = end;
        // A unit that names no file gives no line.
        if (unit.files.empty()) continue;
        unitIn.at = programStart;
        // Taken before the insertion, while the size is still the index the unit's first file will
        // get.
        const auto fileBase = static_cast<std::uint32_t>(table.files.size());
        table.files.insert(table.files.end(), unit.files.begin(), unit.files.end());
        LineProgram{unit, table, fileBase}.run(unitIn, end);
    }
    return table;
}

// Searches row by row, since sequences need not follow one another by address and a binary search
// would need them sorted.
std::optional<SourceLine> LineTable::lineAt(std::uint32_t address) const {
    // The row that covers it: the last row at or below it whose sequence goes on past it.
    for (std::size_t index = 0; index + 1 < rows.size(); ++index) {
        const Row& row = rows[index];
        const Row& next = rows[index + 1];
        if (row.endSequence || row.address > address || next.address <= address) continue;
        if (row.line == 0 || row.file >= files.size()) return std::nullopt;
        return SourceLine{files[row.file], row.line};
    }
    return std::nullopt;
}

}  // namespace emulator
