/*
 * Builds small ELF images in memory, damages or varies one or two fields, and checks what openElf
 * makes of them: an error code for refused files, or a platform number and filled tables for
 * accepted ones. Most cases start from smallArmFile and patch bytes by their header offsets, while
 * the section tests assemble their own builder. The tables of refusals and near-refusals pin both
 * the limits and the order of the tests, because a file with two faults must give the code of the
 * one tested first. Later tests read the job itself, to see which section was recorded, what was
 * reset and what was never allocated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "job/error_codes.h"
#include "records/elf_records.h"
#include "elf_job_fixture.h"
#include "elf_patch.h"

using namespace elfpatch;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two properties of this file carry the cases below: it has five sections, counting the null one,
// and its section table ends at the last byte, so dropping one byte cuts the table.
Bytes smallFile() { return smallArmFile().build(); }

Bytes withHeaderField16(Bytes file, std::size_t at, std::uint16_t value) {
    putLe16(file, at, value);
    return file;
}

// The symbol table of smallArmFile, with its header patched.
Bytes withSymbolTable(std::uint32_t size, std::uint32_t entsize, std::int64_t offsetFromEnd = -1) {
    const ElfBuilder builder = smallArmFile();
    Bytes file = builder.build();
    const std::size_t table = symtabIndex(builder);
    setSectionField(file, table, ShSize, size);
    setSectionField(file, table, ShEntsize, entsize);
    if (offsetFromEnd >= 0) {
        // Moving the offset changes no bytes and no file size, so the records then read are
        // whatever lies there; these cases depend on lengths and not on record contents.
        setSectionField(file, table, ShOffset, static_cast<std::uint32_t>(file.size() - offsetFromEnd));
    }
    return file;
}

// The image comes from a function so that it is built while its test runs, not while the table is
// initialised.
struct FailureCase {
    const char* name;
    std::function<Bytes()> make;
    std::int32_t expected;
};

const FailureCase FailureCases[] = {
    {"EmptyFile", [] { return Bytes{}; }, HeaderReadShort},
    {"FileOf51Bytes",
     [] {
         Bytes file = smallFile();
         // An ELF32 header is 52 bytes, so this is the longest file that still has no whole
         // header.
         file.resize(51);
         return file;
     },
     HeaderReadShort},
    {"MagicEndsIn47",
     [] {
         Bytes file = smallFile();
         // The right fourth byte is 0x46, so only the end of the magic is wrong here; the next
         // case damages its first byte.
         file[3] = 0x47;
         return file;
     },
     NotElf},
    {"MagicTestedBeforeEntrySize",
     [] {
         // Both the magic and the entry size are wrong; getting NotElf back shows that the magic
         // is tested first.
         Bytes file = withHeaderField16(smallFile(), EShentsize, 64);
         file[0] = 0x7E;
         return file;
     },
     NotElf},
    {"SectionEntrySize64", [] { return withHeaderField16(smallFile(), EShentsize, 64); }, SectionEntrySizeWrong},
    {"SectionEntrySize0", [] { return withHeaderField16(smallFile(), EShentsize, 0); }, SectionEntrySizeWrong},
    {"SectionTableOneByteShort",
     [] {
         Bytes file = smallFile();
         file.pop_back();
         return file;
     },
     SectionHeaderReadShort},
    {"SectionTableAtEndOfFile",
     [] {
         Bytes file = smallFile();
         // The offset itself equals the file size, leaving no byte for the first header.
         putLe32(file, EShoff, static_cast<std::uint32_t>(file.size()));
         return file;
     },
     SectionHeaderReadShort},
    {"SectionTableNear4GiB",
     [] {
         Bytes file = smallFile();
         // Five headers of 40 bytes are 200 bytes, and 0xFFFFFFF0 + 200 wraps to 184 in 32 bits,
         // which lies inside the file. The end of the table has to be worked out in a wider type
         // for this to be refused.
         putLe32(file, EShoff, 0xFFFFFFF0);
         return file;
     },
     SectionHeaderReadShort},
    {"SectionTableOf65535Headers", [] { return withHeaderField16(smallFile(), EShnum, 0xFFFF); },
     SectionHeaderReadShort},
    {"NameTableIndexEqualToCount",
     [] {
         Bytes file = smallFile();
         // Valid indexes run from 0 to the count less one, so with five sections the index 5 is
         // the first one refused.
         putLe16(file, EShstrndx, readLe16(&file[EShnum]));
         return file;
     },
     NotElf},
    {"NameTableIndex65535", [] { return withHeaderField16(smallFile(), EShstrndx, 0xFFFF); }, NotElf},
    {"SectionTableReadBeforeNameTableIndexIsTested",
     [] {
         Bytes file = withHeaderField16(smallFile(), EShstrndx, 0xFFFF);
         // The table is one byte short and the name table index is out of range; the short read is
         // reported, so the index is judged only after the table.
         file.pop_back();
         return file;
     },
     SectionHeaderReadShort},
    {"SymbolRecordsOf24Bytes", [] { return withSymbolTable(48, 24); }, SymbolReadShort},
    {"SymbolRecordsOf8Bytes", [] { return withSymbolTable(32, 8); }, SymbolReadShort},
    {"SymbolRecordSize0", [] { return withSymbolTable(32, 0); }, SymbolReadShort},
    {"SymbolRecordSize0WithEmptyTable", [] { return withSymbolTable(0, 0); }, SymbolReadShort},
    // One record of 24 bytes with only 16 left in the file: the read would deliver 16.
    {"SymbolRecordOf24BytesCutTo16AtEndOfFile", [] { return withSymbolTable(24, 24, 16); }, SymbolReadShort},
    {"SymbolTablePastEndOfFile", [] { return withSymbolTable(64, 16, 48); }, SymbolReadShort},
    {"SymbolTableOneByteShort", [] { return withSymbolTable(32, 16, 31); }, SymbolReadShort},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

struct OpenElfFailure : ElfJobTest, ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenElfFailure, GivesItsCode) { EXPECT_EQ(openBytes(GetParam().make()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Malformed, OpenElfFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files near the refusals above that the reader must still take.
struct AcceptedCase {
    const char* name;
    std::function<Bytes()> make;
    std::uint32_t symbolCount;
};

const AcceptedCase AcceptedCases[] = {
    {"SymbolRecordsOf24BytesInEmptyTable", [] { return withSymbolTable(0, 24); }, 0},
    {"SymbolTableSmallerThanOneRecord", [] { return withSymbolTable(10, 16); }, 0},
    {"RemainderOfSymbolTableDropped", [] { return withSymbolTable(40, 16); }, 2},
    {"SymbolTableEndingAtEndOfFile", [] { return withSymbolTable(32, 16, 32); }, 2},
    {"NoSectionsWithAnyNameTableIndex",
     [] {
         Bytes file = withHeaderField16(smallFile(), EShnum, 0);
         // With a section count of 0 neither the name table index nor the table offset is used, so
         // values that would otherwise be refused do no harm.
         putLe16(file, EShstrndx, 0xFFFF);
         putLe32(file, EShoff, 0xFFFFFFF0);
         return file;
     },
     0},
};

void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }

struct OpenElfAccepts : ElfJobTest, ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(OpenElfAccepts, LoadsTheFile) {
    // The result 1 is the platform number of an ARM file, not a plain success flag.
    ASSERT_EQ(openBytes(GetParam().make()), 1);
    EXPECT_EQ(job->symbolCount, GetParam().symbolCount);
    EXPECT_EQ(job->symbols.size(), GetParam().symbolCount);
}

INSTANTIATE_TEST_SUITE_P(NearlyMalformed, OpenElfAccepts, ::testing::ValuesIn(AcceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElfJobTest, MissingFileOrFolderCannotBeOpened) {
    job = std::make_unique<ConversionJob>(widePath(dir.file("absent.elf")), u"Demo", u"", BuildMode::Merge);
    EXPECT_EQ(job->openElf(), ElfOpenFailed);
    // A successful open without a string table leaves -1 here, so 0 is the value the job was built
    // with.
    EXPECT_EQ(job->strtabIndex, 0) << "nothing in the job changes before the file is open";

    // A folder exists but cannot be read as a file, and it gives the same code as a missing path.
    job = std::make_unique<ConversionJob>(widePath(dir.path), u"Demo", u"", BuildMode::Merge);
    EXPECT_EQ(job->openElf(), ElfOpenFailed);
}

// A 100-byte file whose one section claims a symbol table of almost 4 GiB: refused before
// room is made for a single record.
TEST_F(ElfJobTest, HugeSymbolTableInTinyFileIsRefusedBeforeAllocation) {
    Bytes file(100, 0);
    file[0] = 0x7F;
    file[1] = 'E';
    file[2] = 'L';
    file[3] = 'F';
    putLe16(file, EMachine, EM_ARM);
    // The single header occupies bytes 52 to 91 of the 100, so the section table passes its own
    // check and the symbol table is what gets refused.
    putLe32(file, EShoff, 52);
    putLe16(file, EShentsize, 40);
    putLe16(file, EShnum, 1);
    putLe32(file, 52 + ShType, SHT_SYMTAB);
    putLe32(file, 52 + ShSize, 0xFFFFFFF0);
    putLe32(file, 52 + ShEntsize, 16);

    EXPECT_EQ(openBytes(file), SymbolReadShort);
    // A capacity of 0 shows that no room was reserved; a size of 0 alone could also follow a
    // reservation.
    EXPECT_EQ(job->symbols.capacity(), 0u);
}

TEST_F(ElfJobTest, SectionTablePastEndIsRefusedBeforeAllocation) {
    // 65535 headers of 40 bytes would need 2,621,400 bytes.
    EXPECT_EQ(openBytes(withHeaderField16(smallFile(), EShnum, 0xFFFF)), SectionHeaderReadShort);
    EXPECT_EQ(job->sections.capacity(), 0u);
}

// ARM is 40 and MIPS is 8. A machine that is neither still loads, with platform 0, so only
// negative results mean failure.
struct MachineCase {
    std::uint16_t machine;
    std::int32_t platform;
};

struct OpenElfMachine : ElfJobTest, ::testing::WithParamInterface<MachineCase> {};

TEST_P(OpenElfMachine, NamesThePlatformAndLoadsTheTables) {
    ElfBuilder builder = smallArmFile();
    builder.machine = GetParam().machine;
    EXPECT_EQ(openBytes(builder.build()), GetParam().platform);
    EXPECT_EQ(static_cast<std::int32_t>(job->platform), GetParam().platform);
    EXPECT_EQ(job->sections.size(), 5u);
    EXPECT_EQ(job->strtabIndex, 4);
    EXPECT_EQ(job->symbolCount, 2u);
    // The stream is closed again once the tables are loaded.
    EXPECT_FALSE(job->elfStream.is_open());
}

INSTANTIATE_TEST_SUITE_P(Machines, OpenElfMachine,
                         ::testing::Values(MachineCase{40, 1}, MachineCase{8, 2}, MachineCase{3, 0}));

// A refused file can still change the job: the platform is stored before the section entry size is
// tested.
TEST_F(ElfJobTest, PlatformIsSetBeforeTheEntrySizeIsRefused) {
    EXPECT_EQ(openBytes(withHeaderField16(smallFile(), EShentsize, 64)), SectionEntrySizeWrong);
    EXPECT_EQ(job->platform, TargetPlatform::CMM2);
}

TEST_F(ElfJobTest, FileWithoutSectionsLoadsEmptyTables) {
    const Bytes file = withHeaderField16(smallFile(), EShnum, 0);
    const auto path = dir.file("prog.elf");
    writeBytes(path, file);
    // The job is built by hand instead of through openBytes so that stale sizes can be planted
    // before the call; openElf must clear them even when no section is there to replace them.
    job = std::make_unique<ConversionJob>(widePath(path), u"Demo", u"", BuildMode::Merge);
    job->rodataSize = 7;
    job->dinitSize = 9;

    EXPECT_EQ(job->openElf(), 1);
    EXPECT_TRUE(job->sections.empty());
    EXPECT_TRUE(job->symbols.empty());
    EXPECT_EQ(job->strtabIndex, -1);
    EXPECT_EQ(job->textIndex, 0u);
    EXPECT_EQ(job->rodataSize, 0u);
    EXPECT_EQ(job->dinitSize, 0u);
}

// Which of the recorded sections one added section becomes, by its name, type and flags.
struct SectionCase {
    const char* name;
    std::uint32_t type;
    std::uint32_t flags;
    bool text;
    bool rodata;
    bool dinit;
    bool strtab;
};

const SectionCase SectionCases[] = {
    {".text", 1, 6, true, false, false, false},
    {".text", 8, 0x10000006, true, false, false, false},
    {".text", 1, 7, false, false, false, false},
    {".text", 1, 0x10000007, false, false, false, false},
    {".text", 8, 6, false, false, false, false},
    {".TEXT", 1, 6, false, false, false, false},
    {".text.startup", 1, 6, false, false, false, false},
    {".rodata", 1, 6, false, true, false, false},
    {".rodata", 1, 2, false, false, false, false},
    {".rodata", 1, 0x10000006, false, true, false, false},
    {".dinit", 1, 6, false, false, true, false},
    {".dinit", 1, 3, false, false, false, false},
    {".strtab", 3, 0, false, false, false, true},
    {".strtab.extra", 3, 0, false, false, false, true},
    {".strta", 3, 0, false, false, false, false},
    {".strtab", 1, 0, false, false, false, false},
    {".shstrtab", 3, 0, false, false, false, false},
    // Both tests apply to one section: a string table whose flags are those of code.
    {".strtab", 3, 0x10000006, false, false, false, true},
};

void PrintTo(const SectionCase& c, std::ostream* out) {
    *out << c.name << " type " << c.type << " flags 0x" << std::hex << c.flags;
}

struct OpenElfSection : ElfJobTest, ::testing::WithParamInterface<SectionCase> {};

TEST_P(OpenElfSection, IsRecordedAsItsKind) {
    const SectionCase& c = GetParam();
    ElfBuilder builder;
    // Without this the builder's own .strtab would set strtabIndex and hide whether the added
    // section did.
    builder.withStringTable = false;
    builder.addSection({c.name, c.type, c.flags, 0x9D000000, {1, 2, 3, 4, 5, 6, 7, 8}, 0});
    ASSERT_EQ(openBytes(builder.build()), 1);

    // Section 0 is the null section, so index 0 can stand for none here, while strtabIndex uses
    // -1. The added section is number 1 and holds 8 bytes.
    EXPECT_EQ(job->textIndex, c.text ? 1u : 0u);
    EXPECT_EQ(job->textAddr, c.text ? 0x9D000000u : 0u);
    EXPECT_EQ(job->textSize, c.text ? 8u : 0u);
    EXPECT_EQ(job->rodataIndex, c.rodata ? 1u : 0u);
    EXPECT_EQ(job->rodataAddr, c.rodata ? 0x9D000000u : 0u);
    EXPECT_EQ(job->rodataSize, c.rodata ? 8u : 0u);
    EXPECT_EQ(job->dinitAddr, c.dinit ? 0x9D000000u : 0u);
    EXPECT_EQ(job->dinitSize, c.dinit ? 8u : 0u);
    EXPECT_EQ(job->strtabIndex, c.strtab ? 1 : -1);
}

// No name generator is given, because the section names repeat and contain dots, which test names
// may not; the cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(Kinds, OpenElfSection, ::testing::ValuesIn(SectionCases));

TEST_F(ElfJobTest, LaterSectionOfTheSameKindWins) {
    ElfBuilder builder;
    builder.addText(0x1000, {1});
    builder.addSection({".strtab", 3, 0, 0, {0}, 0});
    builder.addText(0x2000, {1, 2});
    ASSERT_EQ(openBytes(builder.build()), 1);
    // The sections are added in order after the null one, so the second .text is number 3, and its
    // two words make 8 bytes.
    EXPECT_EQ(job->textIndex, 3u);
    EXPECT_EQ(job->textAddr, 0x2000u);
    EXPECT_EQ(job->textSize, 8u);
    // The builder's own string table comes after the added .strtab at index 2 and therefore wins.
    EXPECT_EQ(job->strtabIndex, static_cast<std::int32_t>(strtabIndex(builder)));
}

TEST_F(ElfJobTest, SymbolRecordsAreStoredAsReadWithEmptyNames) {
    const ElfBuilder builder = smallArmFile();
    Bytes file = builder.build();
    // A value other than zero makes a field that was skipped or misplaced visible.
    file[symbolRecordAt(file, builder, 1) + StOther] = 0x5A;
    ASSERT_EQ(openBytes(file), 1);

    ASSERT_EQ(job->symbols.size(), 2u);
    const SymbolEntry& run = job->symbols[1];
    EXPECT_EQ(run.st_name, 1u);
    // The odd address is kept as stored; its low bit is not cleared while loading.
    EXPECT_EQ(run.st_value, 0x10000001u);
    EXPECT_EQ(run.st_size, 8u);
    EXPECT_EQ(run.st_info, 0x12);
    EXPECT_EQ(run.st_other, 0x5A);
    EXPECT_EQ(run.st_shndx, 1);
    // Loading copies the name offset but does not look up the text.
    EXPECT_TRUE(run.name.empty());
    EXPECT_EQ(job->symbols[0].st_value, 0u);
}

TEST_F(ElfJobTest, SecondSymbolTableReplacesTheFirst) {
    auto record = [](std::uint32_t value) {
        Bytes bytes(16, 0);
        // Byte 4 of a 16-byte record is where st_value starts.
        putLe32(bytes, 4, value);
        return bytes;
    };
    Bytes three;
    for (std::uint32_t value : {0x10u, 0x20u, 0x30u}) {
        const Bytes one = record(value);
        three.insert(three.end(), one.begin(), one.end());
    }
    ElfBuilder builder;
    builder.withSymbolTable = false;
    builder.addSection({".symtab", 2, 0, 0, three, 16});
    // The second table is found by its type 2, whatever its name. It holds one record against
    // three, so a count of 4 would mean appending and 3 would mean the first table stayed.
    builder.addSection({".other", 2, 0, 0, record(0x40), 16});
    ASSERT_EQ(openBytes(builder.build()), 1);
    EXPECT_EQ(job->symbolCount, 1u);
    ASSERT_EQ(job->symbols.size(), 1u);
    EXPECT_EQ(job->symbols[0].st_value, 0x40u);
}

TEST_F(ElfJobTest, FileWithoutSymbolTableLoads) {
    ElfBuilder builder = smallArmFile();
    builder.withSymbolTable = false;
    EXPECT_EQ(openBytes(builder.build()), 1);
    EXPECT_EQ(job->symbolCount, 0u);
    EXPECT_TRUE(job->symbols.empty());
}

// Section names that are too long, or that run into the end of the file, are cut and
// compared as cut rather than refused.
TEST_F(ElfJobTest, OverlongStringTableNameIsComparedAsCut) {
    ElfBuilder builder;
    builder.withStringTable = false;
    // The name is 407 characters long; since .strtab is matched as a prefix, cutting the tail does
    // not change the answer.
    builder.addSection({".strtab" + std::string(400, 'x'), 3, 0, 0, {0}, 0});
    ASSERT_EQ(openBytes(builder.build()), 1);
    EXPECT_EQ(job->strtabIndex, 1);
}

TEST_F(ElfJobTest, SectionNameMeetingTheEndOfTheFileIsComparedAsCut) {
    ElfBuilder builder;
    builder.withStringTable = false;
    builder.addSection({".data", 3, 0, 0, {0}, 0});
    Bytes file = builder.build();
    const std::uint32_t at = appendTail(file, {'.', 's', 't', 'r', 't', 'a', 'b'});
    // Name offsets count from the start of the name table, so its file offset is subtracted from
    // the place of the appended text. That text has no NUL after it, so the end of the file ends
    // the name.
    setSectionField(file, 1, ShName, at - sectionField(file, shstrtabIndex(builder), ShOffset));
    ASSERT_EQ(openBytes(file), 1);
    EXPECT_EQ(job->strtabIndex, 1);
}

// The name table's offset lies near 4 GiB and every name offset runs past it: the sums wrap
// back into the file.
TEST_F(ElfJobTest, SectionNameOffsetWrapsAsA32BitSum) {
    ElfBuilder builder;
    builder.withStringTable = false;
    builder.addSection({".strtab", 3, 0, 0, {0}, 0});
    Bytes file = builder.build();
    const std::size_t nameTable = shstrtabIndex(builder);
    const std::uint32_t names = sectionField(file, nameTable, ShOffset);
    const std::uint32_t farOffset = 0xFFFFFF00;
    for (std::size_t index : {std::size_t{1}, nameTable}) {
        // If a name lies at 0x60, then 0x60 - 0xFFFFFF00 wraps to 0x160, and adding the new table
        // offset 0xFFFFFF00 wraps back to 0x60. A 64-bit sum would point past the end of the file
        // and the section would not be recognised.
        setSectionField(file, index, ShName, names + sectionField(file, index, ShName) - farOffset);
    }
    // The table offset is replaced last, after the true one has been used to work out the new name
    // offsets.
    setSectionField(file, nameTable, ShOffset, farOffset);
    ASSERT_EQ(openBytes(file), 1);
    EXPECT_EQ(job->strtabIndex, 1);
}

}  // namespace
