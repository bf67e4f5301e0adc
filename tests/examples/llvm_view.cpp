/*
 * Turns the text that llvm-readobj prints into an LlvmView and adds the raw bytes of .text and
 * .rodata from llvm-objcopy. viewWithLlvm runs the tools through the shell; recordsOf cuts the
 * report into records of string fields, and sectionFrom and symbolFrom turn these into typed
 * entries. The queries search the finished view, and exportedFunctions relies on text(), which
 * throws when there is no .text.
 */
#include "examples/llvm_view.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "examples/shell_command.h"
#include "support/test_files.h"

namespace {

constexpr const char* ReadobjTool = "llvm-readobj-14";
constexpr const char* ObjcopyTool = "llvm-objcopy-14";

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "0x9D", "76", or the number in the parentheses that end "Global (0x1)" and ".text (0x1)".
std::uint32_t numberIn(const std::string& value) {
    std::string digits = value;
    const auto open = value.rfind('(');
    // For Global (0x1) the parenthesis is at 7 and the length is 12, so substr(8, 3) gives 0x1.
    if (open != std::string::npos && value.back() == ')') digits = value.substr(open + 1, value.size() - open - 2);
    // Base 0 reads 0x9D as hexadecimal and 76 as decimal; empty text makes stoul throw.
    return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 0));
}

// A name is shown with its string table offset: ".text (27)", " (0)" for the empty one.
std::string nameIn(const std::string& value) {
    const auto open = value.rfind(" (");
    return open == std::string::npos ? value : value.substr(0, open);
}

// The "Key: value" lines of each "Section {" or "Symbol {" record, and of the header.
struct Record {
    std::string kind;
    std::map<std::string, std::string> fields;
};

std::vector<Record> recordsOf(const std::string& report) {
    // The first record has no kind and takes the header's lines, so front() exists even for an
    // empty report.
    std::vector<Record> records(1);
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string text = trimmed(line);
        if (text == "Section {" || text == "Symbol {") {
            records.push_back({text.substr(0, text.find(' ')), {}});
        } else if (text.rfind("Flags [ (", 0) == 0) {
            // The line "Flags [ (0x6)" has 13 characters; the number starts at 9 and is 13 - 10 =
            // 3 long.
            records.back().fields["Flags"] = text.substr(9, text.size() - 10);
        } else if (const auto colon = text.find(": "); colon != std::string::npos) {
            // emplace keeps the first value when a key comes again within a record.
            records.back().fields.emplace(text.substr(0, colon), text.substr(colon + 2));
        } else if (!text.empty() && text.back() == ':') {
            // Trimming took the space after the colon of an empty value, so that case is caught
            // here.
            records.back().fields.emplace(text.substr(0, text.size() - 1), "");
        }
    }
    return records;
}

// The record is not const because operator[] adds an empty string for a missing key; for a number,
// numberIn then throws instead of giving 0.
ToolSection sectionFrom(Record& record) {
    ToolSection section;
    section.index = numberIn(record.fields["Index"]);
    section.name = nameIn(record.fields["Name"]);
    section.type = numberIn(record.fields["Type"]);
    section.flags = numberIn(record.fields["Flags"]);
    section.address = numberIn(record.fields["Address"]);
    section.offset = numberIn(record.fields["Offset"]);
    section.size = numberIn(record.fields["Size"]);
    return section;
}

ToolSymbol symbolFrom(Record& record) {
    ToolSymbol symbol;
    symbol.name = nameIn(record.fields["Name"]);
    symbol.value = numberIn(record.fields["Value"]);
    symbol.size = numberIn(record.fields["Size"]);
    symbol.binding = numberIn(record.fields["Binding"]);
    symbol.type = numberIn(record.fields["Type"]);
    const std::string& section = record.fields["Section"];
    symbol.sectionIndex = section.back() == ')' ? numberIn(section) : 0;
    return symbol;
}

std::vector<std::uint8_t> sectionBytes(const std::filesystem::path& elf, const std::string& name,
                                       const std::filesystem::path& out) {
    // The name goes in without quotes, so it must hold nothing the shell would interpret.
    run(std::string(ObjcopyTool) + " -O binary --only-section=" + name + " " + quoted(elf) + " " + quoted(out));
    return bytesOf(out);
}

}  // namespace

bool llvmToolsAvailable() {
    // The static runs the commands once per process; later calls reuse the answer.
    static const bool available = runs(std::string(ReadobjTool) + " --version > /dev/null 2>&1") &&
                                  runs(std::string(ObjcopyTool) + " --version > /dev/null 2>&1");
    return available;
}

LlvmView viewWithLlvm(const std::filesystem::path& elf, const std::filesystem::path& workFolder) {
    const std::string report =
        outputOf(std::string(ReadobjTool) + " --file-headers --sections --symbols " + quoted(elf), workFolder);
    // outputOf gives an empty text when the command fails.
    if (report.empty()) throw std::runtime_error("llvm-readobj-14 cannot read " + elf.string());

    LlvmView view;
    std::vector<Record> records = recordsOf(report);
    view.machine = numberIn(records.front().fields["Machine"]);
    for (Record& record : records) {
        if (record.kind == "Section") view.sections.push_back(sectionFrom(record));
        if (record.kind == "Symbol") view.symbols.push_back(symbolFrom(record));
    }
    view.textBytes = sectionBytes(elf, ".text", workFolder / "text.bin");
    // section() searches the list filled above, so this has to follow the loop.
    if (view.section(".rodata")) view.rodataBytes = sectionBytes(elf, ".rodata", workFolder / "rodata.bin");
    return view;
}

// The pointer leads into the view's own vector and holds only while that is unchanged.
const ToolSection* LlvmView::section(std::string_view name) const {
    for (const ToolSection& section : sections) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

const ToolSection& LlvmView::text() const {
    const ToolSection* found = section(".text");
    if (!found) throw std::runtime_error("no .text section");
    return *found;
}

std::vector<ToolSymbol> LlvmView::exportedFunctions() const {
    std::vector<ToolSymbol> functions;
    for (const ToolSymbol& symbol : symbols) {
        if (symbol.type == SymbolFunction && symbol.binding != BindingLocal && symbol.size != 0 &&
            symbol.sectionIndex == text().index) {
            functions.push_back(symbol);
        }
    }
    return functions;
}

// Only an exact start matches, Thumb bit included; an address inside a function gives nullptr.
const ToolSymbol* LlvmView::functionAt(std::uint32_t value) const {
    for (const ToolSymbol& symbol : symbols) {
        if (symbol.type == SymbolFunction && symbol.value == value) return &symbol;
    }
    return nullptr;
}

std::vector<std::uint32_t> wordsAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count) {
    std::vector<std::uint32_t> words;
    for (std::size_t word = 0; word < count; ++word) {
        std::uint32_t value = 0;
        for (std::size_t byte = 0; byte < 4; ++byte) {
            const std::size_t at = offset + 4 * word + byte;
            // The cast comes before the shift because a byte widened to int could overflow when
            // shifted by 24. The bytes 10 20 30 in hex give 0x00302010.
            if (at < bytes.size()) value |= static_cast<std::uint32_t>(bytes[at]) << (8 * byte);
        }
        words.push_back(value);
    }
    return words;
}

// Ten bytes give (10 + 3) / 4 = 3 words, the last filled up with two zero bytes.
std::vector<std::uint32_t> allWords(const std::vector<std::uint8_t>& bytes) {
    return wordsAt(bytes, 0, (bytes.size() + 3) / 4);
}
