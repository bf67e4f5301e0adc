// Malformed files taken through the whole conversion, in every layout and block kind, as the
// dialogue takes them: each ends with a result or with its error code, never with a crash, and
// a refused file leaves no output behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "basic/conversion_fixture.h"
#include "job/error_codes.h"
#include "records/elf_records.h"
#include "elf_patch.h"

using namespace elfpatch;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A result of generate that is a size: the file holds exactly the text.
constexpr std::int32_t Written = 1;

// A MIPS file with code, constant data, .dinit between them and two functions.
ElfBuilder ordinaryBuilder() {
    ElfBuilder builder;
    builder.machine = MachineMips;
    builder.addText(MipsTextAddr, numberedWords(0xA01, 6));
    builder.addSection({".dinit", 1, 6, MipsTextAddr + 0x100, std::vector<std::uint8_t>(8, 0), 0});
    builder.addSection({".rodata", 1, 6, MipsTextAddr + 0x200, wordsToBytes({0xB01}), 0});
    builder.addSymbol({"main", MipsTextAddr, 8, 0x12, 1});
    builder.addSymbol({"helper", MipsTextAddr + 8, 16, 0x12, 1});
    return builder;
}

// The same without constant data, so that JOIN gets past its refusal of .rodata.
ElfBuilder codeOnlyBuilder() {
    ElfBuilder builder = ordinaryBuilder();
    builder.sections.resize(1);
    return builder;
}

constexpr std::size_t TextIndex = 1;
constexpr std::size_t DinitIndex = 2;
constexpr std::size_t RodataIndex = 3;
constexpr std::size_t StSize = 8;

Bytes patchedSection(ElfBuilder builder, std::function<std::size_t(const ElfBuilder&)> index, std::size_t field,
                     std::uint32_t value) {
    Bytes file = builder.build();
    setSectionField(file, index(builder), field, value);
    return file;
}

std::size_t fixed(std::size_t index, const ElfBuilder&) { return index; }

struct HostileCase {
    const char* name;
    std::function<Bytes()> make;
    std::int32_t opened;  // the result of openElf: a platform or a code
    std::int32_t merge;   // Written or the code of generate
    std::int32_t join;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

using namespace std::placeholders;

const HostileCase HostileCases[] = {
    {"TruncatedHeader",
     [] {
         Bytes file = ordinaryBuilder().build();
         file.resize(30);
         return file;
     },
     HeaderReadShort, 0, 0},
    {"SectionTablePastTheEnd",
     [] {
         Bytes file = ordinaryBuilder().build();
         putLe32(file, EShoff, static_cast<std::uint32_t>(file.size()) - 39);
         return file;
     },
     SectionHeaderReadShort, 0, 0},
    {"NameTableIndexOutOfRange",
     [] {
         Bytes file = ordinaryBuilder().build();
         putLe16(file, EShstrndx, static_cast<std::uint16_t>(readLe16(&file[EShnum]) + 5));
         return file;
     },
     NotElf, 0, 0},
    // The section names run into the end of the file with no NUL: no section is recognised, so
    // the undefined symbols are the ones to name, and there is no string table to name them.
    {"SectionNamesWithoutNul",
     [] {
         Bytes file = ordinaryBuilder().build();
         const std::uint32_t at = elfpatch::appendTail(file, {'.', 't', 'e', 'x'});
         setSectionField(file, shstrtabIndex(ordinaryBuilder()), ShOffset, at);
         return file;
     },
     2, NoStringTable, NoStringTable},
    // The last name read meets the end of the file, which leaves the stream failed for the body.
    {"SymbolNamesWithoutNul",
     [] {
         const ElfBuilder builder = codeOnlyBuilder();
         Bytes file = builder.build();
         setSectionField(file, strtabIndex(builder), ShOffset, elfpatch::appendTail(file, {'h', 'e', 'l'}));
         return file;
     },
     2, ElfOpenFailed, ElfOpenFailed},
    {"SymbolRecordSize0", [] { return patchedSection(ordinaryBuilder(), symtabIndex, ShEntsize, 0); },
     SymbolReadShort, 0, 0},
    {"SymbolRecordSize24", [] { return patchedSection(ordinaryBuilder(), symtabIndex, ShEntsize, 24); },
     SymbolReadShort, 0, 0},
    {"HugeSymbolTable", [] { return patchedSection(ordinaryBuilder(), symtabIndex, ShSize, 0xFFFFFFF0); },
     SymbolReadShort, 0, 0},
    {"HugeTextSize", [] { return patchedSection(codeOnlyBuilder(), std::bind(fixed, TextIndex, _1), ShSize, 0xFFFFFFFC); },
     2, Written, Written},
    {"HugeRodataSize",
     [] { return patchedSection(ordinaryBuilder(), std::bind(fixed, RodataIndex, _1), ShSize, 0xFFFFFFFF); }, 2,
     Written, JoinWithConstData},
    {"HugeDinitSize",
     [] { return patchedSection(ordinaryBuilder(), std::bind(fixed, DinitIndex, _1), ShSize, 0xFFFFFFFF); }, 2,
     SectionHeaderReadShort, JoinWithConstData},
    {"HugeFunctionSize",
     [] {
         const ElfBuilder builder = codeOnlyBuilder();
         Bytes file = builder.build();
         putLe32(file, symbolRecordAt(file, builder, 2) + StSize, 0xFFFFFFFF);
         return file;
     },
     2, Written, SymbolReadShort},
    // Likewise a name that lies wholly past the end.
    {"SymbolNamePastTheEnd",
     [] {
         const ElfBuilder builder = codeOnlyBuilder();
         Bytes file = builder.build();
         putLe32(file, symbolRecordAt(file, builder, 2) + StName, 0x7FFFFFF0);
         return file;
     },
     2, ElfOpenFailed, ElfOpenFailed},
    {"TextPastTheEnd",
     [] { return patchedSection(codeOnlyBuilder(), std::bind(fixed, TextIndex, _1), ShOffset, 0xFFFFFF00); }, 2,
     Written, Written},
    // .text covers the whole file, headers and tables included, and .rodata lies inside it.
    {"OverlappingSections",
     [] {
         Bytes file = ordinaryBuilder().build();
         setSectionField(file, TextIndex, ShOffset, 0);
         setSectionField(file, TextIndex, ShSize, static_cast<std::uint32_t>(file.size()));
         setSectionField(file, RodataIndex, ShOffset, 0x10);
         return file;
     },
     2, Written, JoinWithConstData},
    {"ZeroSizeSections",
     [] {
         const ElfBuilder builder = ordinaryBuilder();
         Bytes file = builder.build();
         for (std::size_t index = 1; index < readLe16(&file[EShnum]); ++index) setSectionField(file, index, ShSize, 0);
         return file;
     },
     2, Written, Written},
    {"NoSectionsAtAll",
     [] {
         Bytes file = ordinaryBuilder().build();
         putLe16(file, EShnum, 0);
         return file;
     },
     2, Written, Written},
};

struct HostileInput : ConversionTest, ::testing::WithParamInterface<HostileCase> {
    void expectOutcome(BuildMode mode, RoutineKind kind, std::int32_t expected) {
        std::filesystem::remove(basicFile());
        ASSERT_EQ(open(GetParam().make(), mode, kind), GetParam().opened);
        if (GetParam().opened < 0) return;
        const std::int32_t result = job->generate();
        if (expected == Written) {
            ASSERT_GE(result, 0);
            EXPECT_EQ(readFileBytes(basicFile()), narrow(job->outputText));
            EXPECT_EQ(static_cast<std::size_t>(result), job->outputText.size());
        } else {
            EXPECT_EQ(result, expected);
            EXPECT_EQ(folderEntries(), std::vector<std::string>{"demo.elf"});
        }
    }
};

TEST_P(HostileInput, EndsWithItsResultInEveryLayout) {
    for (RoutineKind kind : {RoutineKind::CFunction, RoutineKind::CSub}) {
        expectOutcome(BuildMode::Merge, kind, GetParam().merge);
        expectOutcome(BuildMode::Join, kind, GetParam().join);
    }
}

INSTANTIATE_TEST_SUITE_P(Malformed, HostileInput, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostileText : ConversionTest {};

// Only the words the file holds are written, and the read that finds the end of the file
// still gives its (zero) word.
TEST_F(HostileText, HugeTextIsWrittenAsFarAsTheFileGoes) {
    const ElfBuilder builder = codeOnlyBuilder();
    Bytes file = builder.build();
    setSectionField(file, TextIndex, ShSize, 0xFFFFFFFC);
    const std::string text = convertToText(file, BuildMode::Merge);
    EXPECT_EQ(static_cast<std::size_t>(job->wordCounter), (file.size() - 52) / 4 + 1);
    EXPECT_NE(text.find("00000A01 00000A02"), std::string::npos);
}

TEST_F(HostileText, TextPastTheEndGivesOneZeroWordInMergeAndZeroBlocksInJoin) {
    Bytes file = patchedSection(codeOnlyBuilder(), std::bind(fixed, TextIndex, _1), ShOffset, 0xFFFFFF00);
    EXPECT_EQ(convertToText(file, BuildMode::Merge), DemoHeader +
                                                         "CSUB Demo\r\n"
                                                         "    00000000\r\n"
                                                         "     \r\n"
                                                         "     'main \r\n"
                                                         "    00000000 \r\n"
                                                         "END CSUB");
    EXPECT_EQ(convertToText(file, BuildMode::Join), DemoHeader +
                                                        "CSUB  helper   \r\n"
                                                        "    00000000\r\n"
                                                        "    00000000 00000000 00000000 00000000 \r\n"
                                                        "END CSUB\r\n"
                                                        "\r\n");
}

// Every section header names the same symbol table: each is checked, the last one is loaded,
// and the run takes no longer than one table would take per header.
TEST_F(HostileText, ASymbolTableRepeatedInEverySectionHeaderIsLoadedOnce) {
    ElfBuilder builder = codeOnlyBuilder();
    for (std::uint32_t i = 0; i < 4000; ++i) builder.addSymbol({"", MipsTextAddr, 0, 0x12, 0});
    Bytes file = builder.build();
    const std::string plain = convertToText(file, BuildMode::Merge);

    const std::size_t headers = readLe16(&file[EShnum]);
    const Bytes symtabHeader(file.begin() + sectionHeaderAt(file, symtabIndex(builder)),
                             file.begin() + sectionHeaderAt(file, symtabIndex(builder)) + Elf32_ShdrSize);
    Bytes table(file.begin() + sectionHeaderAt(file, 0), file.begin() + sectionHeaderAt(file, headers));
    constexpr std::size_t Copies = 30000;
    for (std::size_t i = 0; i < Copies; ++i) table.insert(table.end(), symtabHeader.begin(), symtabHeader.end());
    putLe32(file, EShoff, elfpatch::appendTail(file, table));
    putLe16(file, EShnum, static_cast<std::uint16_t>(headers + Copies));

    const std::string repeated = convertToText(file, BuildMode::Merge);
    EXPECT_EQ(job->symbols.size(), 4000u + 3u);
    EXPECT_EQ(repeated, plain);
}

}  // namespace
