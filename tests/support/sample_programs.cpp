/*
 * Builds two tiny ELF images and the exact text expected from converting each one, so
 * whole-program tests can compare output byte for byte. The image builders and the expected texts
 * share no data: the words, names and offsets are written out by hand in both, so a change to a
 * program must be carried into its merge text, join text and function table. Every merge and join
 * text begins with the same header line, and the block keyword is switched by one flag.
 */
#include "support/sample_programs.h"

#include "support/elf_builder.h"

namespace {

constexpr const char* TableHeader =
    "\t             *** Function Information ***\r\n"
    "\t                    NAME    ADDRESS      SIZE \r\n";

// The keyword brings its own trailing blank. A join text adds " alpha" after it, which gives the
// two blanks of "CSUB  alpha", while a merge text appends the name directly and has one.
std::string keyword(bool kindIsCFunction) { return kindIsCFunction ? "CFUNCTION " : "CSUB "; }
std::string endLine(bool kindIsCFunction) { return kindIsCFunction ? "END CFUNCTION" : "END CSUB"; }

}  // namespace

std::vector<std::uint8_t> cmm2Program() {
    ElfBuilder builder;
    builder.machine = 40;
    builder.addText(0, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
    // The odd address is the Thumb form: 0x1 stands for byte 0 and 0x9 for byte 8, which is word 2
    // of the section.
    builder.addSymbol({"helper", 0x1, 8, 0x12, 1});
    builder.addSymbol({"main", 0x9, 8, 0x12, 1});
    return builder.build();
}

std::vector<std::uint8_t> mmPlusProgram() {
    ElfBuilder builder;
    builder.machine = 8;
    // Word 1 calls word 3 and word 4 calls word 0, both by absolute address, so one call goes
    // forward and one goes back.
    builder.addText(0x9D000000, {0x27BDFFF8, 0x0F400003, 0x00000000, 0x03E00008, 0x0F400000, 0x03E00008});
    builder.addSymbol({"alpha", 0x9D000000, 16, 0x12, 1});
    builder.addSymbol({"main", 0x9D000010, 8, 0x12, 1});
    return builder.build();
}

std::string headerLine(const std::string& baseName, const std::string& dateText) {
    return "'File " + baseName + "_CSUB.bas Written " + dateText + "\r\n\r\n";
}

// 00000002 is the word index of main: address 9 without its Thumb bit is byte 8, and 8 / 4 = 2.
std::string cmm2MergeText(const std::string& baseName, const std::string& dateText, const std::string& mergeName) {
    return headerLine(baseName, dateText) + "CSUB " + mergeName +
           "\r\n"
           "    00000002\r\n"
           "    11111111 22222222  \r\n"
           "     'main \r\n"
           "    33333333 44444444 \r\n"
           "END CSUB";
}

std::string cmm2JoinText(const std::string& baseName, const std::string& dateText) {
    return headerLine(baseName, dateText) +
           "CSUB  helper   \r\n"
           "    00000000\r\n"
           "    11111111 22222222 \r\n"
           "END CSUB\r\n"
           "\r\n";
}

// 00000004 is main's word index, (0x9D000010 - 0x9D000000) / 4. Branch offsets count from the word
// after the branch: from word 1 to word 3 is 3 - 2 = 1, giving 04110001, and from word 4 to word 0
// is 0 - 5 = -5, giving 0411FFFB.
std::string mmPlusMergeText(const std::string& baseName, const std::string& dateText, const std::string& mergeName,
                            bool kindIsCFunction) {
    return headerLine(baseName, dateText) + keyword(kindIsCFunction) + mergeName +
           "\r\n"
           "    00000004\r\n"
           "    27BDFFF8 04110001 00000000 03E00008  \r\n"
           "     'main \r\n"
           "    0411FFFB 03E00008 \r\n" +
           endLine(kindIsCFunction);
}

std::string mmPlusJoinText(const std::string& baseName, const std::string& dateText, bool kindIsCFunction) {
    return headerLine(baseName, dateText) + keyword(kindIsCFunction) +
           " alpha   \r\n"
           "    00000000\r\n"
           "    27BDFFF8 04110001 00000000 03E00008 \r\n" +
           endLine(kindIsCFunction) + "\r\n\r\n";
}

// Addresses appear as the symbols hold them, Thumb bit included, and sizes are in bytes, unlike
// the word index in the merge text.
std::string cmm2FunctionTable() {
    return std::string(TableHeader) +
           "                          helper    00000001     00000008\r\n"
           "                            main    00000009     00000008\r\n";
}

std::string mmPlusFunctionTable() {
    return std::string(TableHeader) +
           "                           alpha    9D000000     00000010\r\n"
           "                            main    9D000010     00000008\r\n";
}
