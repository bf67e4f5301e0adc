/*
 * Tests how a job builds its function list and the text table that goes with it, on ELF files
 * composed in memory. A test describes the file with an ElfBuilder, sometimes patches its bytes,
 * and the fixture writes it out, opens a job on it and calls buildFunctionList. The results are
 * read back from the job: the list sorted by address, the table in file order, the offsets of main
 * and the state of the stream. Tables of cases cover which symbols are admitted, which files are
 * refused, and where main is found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "job/error_codes.h"
#include "elf_job_fixture.h"
#include "elf_patch.h"

using namespace elfpatch;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::u16string TableHeader =
    u"\t             *** Function Information ***\r\n"
    u"\t                    NAME    ADDRESS      SIZE \r\n";

struct FunctionListTest : ElfJobTest {
    // Opens the file in a new job, then returns the code of the list. A failed open is recorded
    // but does not end the test.
    std::int32_t build(const Bytes& file, BuildMode mode = BuildMode::Merge) {
        EXPECT_GE(openBytes(file, mode), 0);
        return job->buildFunctionList();
    }

    std::vector<std::u16string> listedNames() const {
        std::vector<std::u16string> names;
        for (const SymbolEntry& symbol : job->functions) names.push_back(symbol.name);
        return names;
    }
};

// As the first section added, .text has index 1, and a symbol belongs to it by that index, not by
// its address. So addresses such as 0x1000ABC1 count although only 64 bytes exist.
ElfBuilder armWith(std::vector<TestSymbol> symbols) {
    ElfBuilder builder;
    builder.addText(0x10000000, std::vector<std::uint32_t>(16, 0));
    builder.symbols = std::move(symbols);
    return builder;
}

TEST_F(FunctionListTest, TableShowsEachAdmittedFunctionInTableOrder) {
    const std::string forty = "abcdefghij0123456789abcdefghij0123456789";
    const std::string sixty = forty + "KLMNOPQRSTUVWXYZklmn";
    ASSERT_EQ(build(armWith({{"start", 0x10000031, 0x20},
                             {forty, 0x10000011, 0x10},
                             {sixty, 0x1000ABC1, 0xFEDCBA98}})
                        .build()),
              0);

    // A name is right-aligned in 32 columns, here 27 blanks and 5 letters. The line has 32 + 4 + 8
    // + 5 + 8 + 2 = 59 characters with its CR LF, and the address keeps its Thumb bit.
    const std::u16string startLine = std::u16string(27, u' ') + u"start    10000031     00000020\r\n";
    // A name longer than its 32 columns is not cut but pushes the numbers to the right.
    const std::u16string fortyLine = widen(forty) + u"    10000011     00000010\r\n";
    const std::u16string sixtyLine = widen(sixty) + u"    1000ABC1     FEDCBA98\r\n";
    EXPECT_EQ(startLine.size(), 59u);
    EXPECT_EQ(fortyLine.size(), 67u);
    EXPECT_EQ(sixtyLine.size(), 87u) << "a line past 79 characters is written whole";
    EXPECT_EQ(job->functionInfo, TableHeader + startLine + fortyLine + sixtyLine);
    EXPECT_TRUE(job->elfStream.is_open()) << "generate reads on from the stream";
}

TEST_F(FunctionListTest, ListIsSortedByUnsignedAddressWhileTheTableKeepsFileOrder) {
    // As a signed number 0x80000000 would be negative and come first; the list must have it last.
    ASSERT_EQ(build(armWith({{"high", 0x80000000, 4}, {"c", 0x30, 4}, {"a", 0x10, 4}, {"b", 0x20, 4}}).build()), 0);
    EXPECT_EQ(listedNames(), (std::vector<std::u16string>{u"a", u"b", u"c", u"high"}));
    const std::size_t high = job->functionInfo.find(u"high");
    // The blanks belong to the search: the header has a c in Function and an a in Information,
    // which the bare letters would hit first.
    const std::size_t c = job->functionInfo.find(u" c    ");
    const std::size_t a = job->functionInfo.find(u" a    ");
    EXPECT_LT(high, c);
    EXPECT_LT(c, a);
}

// Whether one symbol of .text is named, listed and shown, by its name, kind, size and the layout.
// The symbol is held as plain values: g++ 12 -O3 warns falsely on tables of std::string members.
struct PlainSymbol {
    const char* name;
    std::uint32_t value;
    std::uint32_t size;
    std::uint8_t info;
    std::uint16_t shndx;

    TestSymbol toTestSymbol() const { return {name, value, size, info, shndx}; }
};

struct AdmissionCase {
    const char* label;
    PlainSymbol symbol;
    BuildMode mode;
    bool listed;
    // Name expected in job->symbols. It can be set for a symbol that is not listed, and is empty
    // for one that is skipped.
    std::u16string storedName;
};

void PrintTo(const AdmissionCase& c, std::ostream* out) { *out << c.label; }

// The info byte has the binding in its high four bits and the type in its low four: 0x12 is a
// global function, 0x22 a weak one, 0x02 a local one, 0x11 a global object. A local function or
// one of size 0 keeps its name but is not listed, while a local object is listed in MERGE.
const AdmissionCase AdmissionCases[] = {
    {"GlobalFunction", {"run", 0x10000001, 8, 0x12, 1}, BuildMode::Merge, true, u"run"},
    {"WeakFunction", {"run", 0x10000001, 8, 0x22, 1}, BuildMode::Join, true, u"run"},
    {"LocalFunctionIsNamedOnly", {"helper", 0x10000001, 8, 0x02, 1}, BuildMode::Merge, false, u"helper"},
    {"GlobalFunctionOfSize0", {"run", 0x10000001, 0, 0x12, 1}, BuildMode::Merge, false, u"run"},
    {"GlobalObjectInMerge", {"table", 0x10000010, 8, 0x11, 1}, BuildMode::Merge, true, u"table"},
    {"LocalObjectInMerge", {"table", 0x10000010, 8, 0x01, 1}, BuildMode::Merge, true, u"table"},
    {"SymbolWithoutType", {"mark", 0x10000010, 8, 0x10, 1}, BuildMode::Merge, true, u"mark"},
    {"UnderscoreNameIsSkipped", {"_start", 0x10000001, 8, 0x12, 1}, BuildMode::Merge, false, u""},
    {"UnderscoreAloneIsSkipped", {"_", 0x10000001, 8, 0x12, 1}, BuildMode::Merge, false, u""},
    {"AtexitIsSkipped", {"atexit", 0x10000001, 8, 0x12, 1}, BuildMode::Merge, false, u""},
    {"LongerNameStartingWithAtexit", {"atexit2", 0x10000001, 8, 0x12, 1}, BuildMode::Merge, true, u"atexit2"},
    {"SymbolOfAnotherSection", {"data", 0x20000000, 8, 0x11, 3}, BuildMode::Join, false, u""},
};

struct FunctionAdmission : FunctionListTest, ::testing::WithParamInterface<AdmissionCase> {};

TEST_P(FunctionAdmission, ListsExactlyWhatItShows) {
    const AdmissionCase& c = GetParam();
    ASSERT_EQ(build(armWith({c.symbol.toTestSymbol()}).build(), c.mode), 0);
    // Record 0 is the all-zero symbol, so the symbol under test is record 1.
    EXPECT_EQ(job->symbols[1].name, c.storedName);
    EXPECT_EQ(listedNames(), c.listed ? std::vector<std::u16string>{c.storedName} : std::vector<std::u16string>{});
    EXPECT_EQ(job->functionInfo.size() > TableHeader.size(), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Symbols, FunctionAdmission, ::testing::ValuesIn(AdmissionCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The refusals, their order, and the state of the stream that each leaves behind.
struct RefusalCase {
    const char* label;
    BuildMode mode;
    std::function<ElfBuilder()> make;
    std::int32_t expected;
    // A missing string table closes the stream when a name is needed; a refusal for constant data
    // leaves it open.
    bool streamOpen;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

ElfBuilder withoutStringTable(std::vector<TestSymbol> symbols) {
    ElfBuilder builder = armWith(std::move(symbols));
    builder.withStringTable = false;
    return builder;
}

ElfBuilder withConstantData(std::vector<std::uint8_t> data) {
    ElfBuilder builder = armWith({{"run", 0x10000001, 8}});
    builder.addSection({".rodata", 1, 6, 0x10001000, std::move(data), 0});
    return builder;
}

const TestSymbol Function{"run", 0x10000001, 8, 0x12, 1};
const TestSymbol DataObject{"table", 0x10000010, 8, 0x11, 1};

// Symbols are taken in file order, and JOIN refuses a data object in .text before it needs a name.
// Without a string table the first symbol therefore decides: DataObject gives JoinWithConstData,
// Function gives NoStringTable. If no symbol has to be examined, the missing table does no harm
// and the code is 0.
const RefusalCase RefusalCases[] = {
    {"JoinWithDataObjectInText", BuildMode::Join, [] { return armWith({Function, DataObject}); },
     JoinWithConstData, true},
    {"JoinWithoutStringTableDataObjectFirst", BuildMode::Join,
     [] { return withoutStringTable({DataObject, Function}); }, JoinWithConstData, true},
    {"JoinWithoutStringTableFunctionFirst", BuildMode::Join,
     [] { return withoutStringTable({Function, DataObject}); }, NoStringTable, false},
    {"MergeWithoutStringTable", BuildMode::Merge, [] { return withoutStringTable({DataObject}); }, NoStringTable,
     false},
    {"JoinWithConstantData", BuildMode::Join, [] { return withConstantData({1, 2, 3, 4}); }, JoinWithConstData, true},
    {"MergeWithConstantData", BuildMode::Merge, [] { return withConstantData({1, 2, 3, 4}); }, 0, true},
    {"JoinWithEmptyConstantData", BuildMode::Join, [] { return withConstantData({}); }, 0, true},
    {"NoSymbolOfTextWithoutStringTable", BuildMode::Join,
     [] { return withoutStringTable({{"data", 0x20000000, 8, 0x11, 3}}); }, 0, true},
    // Without a recognised .text the undefined symbols are examined, the all-zero one first.
    {"NoTextSectionWithoutStringTable", BuildMode::Merge,
     [] {
         ElfBuilder builder;
         builder.withStringTable = false;
         builder.addSection({".data", 1, 3, 0, {1, 2, 3, 4}, 0});
         return builder;
     },
     NoStringTable, false},
};

struct FunctionListRefusal : FunctionListTest, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FunctionListRefusal, GivesItsCode) {
    EXPECT_EQ(build(GetParam().make().build(), GetParam().mode), GetParam().expected);
    EXPECT_EQ(job->elfStream.is_open(), GetParam().streamOpen);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FunctionListRefusal, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FunctionListTest, UndefinedSymbolsAreListedWhenNoTextIsRecognised) {
    ElfBuilder builder;
    builder.addSection({".data", 1, 3, 0, {1, 2, 3, 4}, 0});
    // Section index 0 means undefined, and with no .text found such symbols are treated as its
    // own. The all-zero record is examined too, but does not reach the list.
    builder.addSymbol({"puts", 0, 8, 0x12, 0});
    ASSERT_EQ(build(builder.build()), 0);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{u"puts"});
}

struct MainCase {
    const char* label;
    std::uint16_t machine;
    BuildMode mode;
    TestSymbol main;
    std::int32_t mainOffset;
    // mainOffset taken as unsigned and divided by 4: 0x1234 gives 0x48D, and -1, which is
    // 0xFFFFFFFF, gives 0x3FFFFFFF.
    std::uint32_t mainWordOffset;
};

void PrintTo(const MainCase& c, std::ostream* out) { *out << c.label; }

// In the first row the low 20 bits of 0x10000401 are 0x401, ARM takes off 1, and 0x400 / 4 is
// 0x100. A main that is local or of size 0 is located all the same, though such a function is not
// listed.
const MainCase MainCases[] = {
    {"ThumbBitDroppedOnArm", 40, BuildMode::Merge, {"main", 0x10000401, 8, 0x12, 1}, 0x400, 0x100},
    {"LowBitsOnMips", 8, BuildMode::Merge, {"main", 0x9D001234, 8, 0x12, 1}, 0x1234, 0x48D},
    {"NoThumbBitOnOtherMachines", 3, BuildMode::Merge, {"main", 0x10000401, 8, 0x12, 1}, 0x401, 0x100},
    {"MainOfSize0", 40, BuildMode::Merge, {"main", 0x10000401, 0, 0x12, 1}, 0x400, 0x100},
    {"LocalMain", 8, BuildMode::Merge, {"main", 0x9D001234, 8, 0x02, 1}, 0x1234, 0x48D},
    // An ARM main at a 1 MiB boundary has no Thumb bit to drop: the offset goes below zero.
    {"ArmMainAtMegabyteBoundary", 40, BuildMode::Merge, {"main", 0x10100000, 8, 0x12, 1}, -1, 0x3FFFFFFF},
    {"JoinLeavesOffsetsAlone", 40, BuildMode::Join, {"main", 0x10000401, 8, 0x12, 1}, 0, 0},
    {"OtherNamesDoNotCount", 40, BuildMode::Merge, {"main2", 0x10000401, 8, 0x12, 1}, 0, 0},
};

struct MainLocation : FunctionListTest, ::testing::WithParamInterface<MainCase> {};

TEST_P(MainLocation, SetsTheOffsets) {
    ElfBuilder builder = armWith({GetParam().main});
    builder.machine = GetParam().machine;
    ASSERT_EQ(build(builder.build(), GetParam().mode), 0);
    EXPECT_EQ(job->mainOffset, GetParam().mainOffset);
    EXPECT_EQ(job->mainWordOffset, GetParam().mainWordOffset);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MainLocation, ::testing::ValuesIn(MainCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FunctionListTest, LaterMainWins) {
    // The second main is local and has size 0, yet it replaces the offsets set by the first.
    ASSERT_EQ(build(armWith({{"main", 0x10000401, 8}, {"main", 0x10000801, 0, 0x02}}).build()), 0);
    EXPECT_EQ(job->mainOffset, 0x800);
    EXPECT_EQ(job->mainWordOffset, 0x200u);
}

TEST_F(FunctionListTest, OverlongSymbolNameIsCutAt255Bytes) {
    ASSERT_EQ(build(armWith({{std::string(300, 'n'), 0x10000001, 8}}).build()), 0);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{std::u16string(255, u'n')});
}

TEST_F(FunctionListTest, SymbolNameMeetingTheEndOfTheFileIsUsedAsCut) {
    const ElfBuilder builder = armWith({{"run", 0x10000001, 8}});
    Bytes file = builder.build();
    const std::uint32_t at = appendTail(file, {'t', 'a', 'i', 'l'});
    // The name field counts from the start of the string table, so that offset is taken off to
    // reach the tail. No NUL follows the tail, so the name ends with the file.
    putLe32(file, symbolRecordAt(file, builder, 1) + StName,
            at - sectionField(file, strtabIndex(builder), ShOffset));
    ASSERT_EQ(build(file), 0);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{u"tail"});
}

TEST_F(FunctionListTest, NamePastTheEndOfTheFileIsEmpty) {
    const ElfBuilder builder = armWith({{"run", 0x10000001, 8}});
    Bytes file = builder.build();
    // A name that cannot be read does not drop the symbol; its row shows 32 blanks instead.
    putLe32(file, symbolRecordAt(file, builder, 1) + StName, 0x7FFFFFFF);
    ASSERT_EQ(build(file), 0);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{u""});
    EXPECT_EQ(job->functionInfo, TableHeader + std::u16string(32, u' ') + u"    10000001     00000008\r\n");
}

// The string table lies near 4 GiB and the name offset runs past it: the sum wraps back to the name.
TEST_F(FunctionListTest, SymbolNameOffsetWrapsAsA32BitSum) {
    const ElfBuilder builder = armWith({{"run", 0x10000001, 8}});
    Bytes file = builder.build();
    const std::size_t strings = strtabIndex(builder);
    const std::uint32_t realOffset = sectionField(file, strings, ShOffset);
    const std::uint32_t farOffset = 0xFFFFFF00;
    setSectionField(file, strings, ShOffset, farOffset);
    // The 1 steps over the NUL that opens the string table. With realOffset 0x200 the field
    // becomes 0x201 - 0xFFFFFF00 = 0x301, and 0xFFFFFF00 + 0x301 wraps to 0x201. A 64-bit sum
    // would point past the end of the file and give an empty name.
    putLe32(file, symbolRecordAt(file, builder, 1) + StName, realOffset + 1 - farOffset);
    ASSERT_EQ(build(file), 0);
    EXPECT_EQ(listedNames(), std::vector<std::u16string>{u"run"});
}

TEST_F(FunctionListTest, NamesAreDecodedFromUtf8) {
    // C3 A9 is a complete two-byte sequence. In the second name C3 lacks its continuation byte, so
    // it becomes U+FFFD and the parenthesis after it is kept.
    ASSERT_EQ(build(armWith({{"caf\xC3\xA9", 0x10000001, 8}, {"bad\xC3(", 0x10000011, 8}}).build()), 0);
    EXPECT_EQ(listedNames(), (std::vector<std::u16string>{u"caf\u00E9", u"bad\uFFFD("}));
}

TEST_F(FunctionListTest, FileThatCannotBeOpenedAgainGivesAnEmptyList) {
    EXPECT_EQ(openBytes(withoutStringTable({Function}).build(), BuildMode::Join), 1);
    job->elfPath = widePath(dir.file("gone.elf"));
    EXPECT_EQ(job->buildFunctionList(), 0) << "no symbol is examined, so no string table is needed";
    EXPECT_TRUE(job->functions.empty());
    EXPECT_EQ(job->functionInfo, TableHeader);

    EXPECT_EQ(openBytes(withConstantData({1, 2, 3, 4}).build(), BuildMode::Join), 1);
    job->elfPath = widePath(dir.file("gone.elf"));
    // The constant data is known from opening the job, so this refusal does not depend on reading
    // the file again.
    EXPECT_EQ(job->buildFunctionList(), JoinWithConstData);
}

}  // namespace
