#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Builds small ELF-32 little-endian files for tests. Section 0 is the null section; the
// sections added come next in order, then (unless switched off) .shstrtab, .symtab and .strtab.
// Every field stays overridable so that tests can make exactly the malformed file they need.
struct TestSection {
    std::string name;
    std::uint32_t type = 1;
    std::uint32_t flags = 6;
    std::uint32_t addr = 0;
    std::vector<std::uint8_t> data;
    std::uint32_t entsize = 0;
};

struct TestSymbol {
    std::string name;
    std::uint32_t value = 0;
    std::uint32_t size = 0;
    std::uint8_t info = 0x12;  // global function
    std::uint16_t shndx = 1;
};

struct ElfBuilder {
    std::uint16_t machine = 40;
    std::uint16_t shentsize = 40;
    bool withSymbolTable = true;
    bool withStringTable = true;
    std::string stringTableName = ".strtab";
    std::vector<TestSection> sections;
    std::vector<TestSymbol> symbols;  // a leading all-zero symbol is always written first

    // Returns the section index of the section added.
    std::uint16_t addSection(TestSection section);
    std::uint16_t addText(std::uint32_t addr, const std::vector<std::uint32_t>& words);
    void addSymbol(TestSymbol symbol) { symbols.push_back(std::move(symbol)); }

    std::vector<std::uint8_t> build() const;
};

std::vector<std::uint8_t> wordsToBytes(const std::vector<std::uint32_t>& words);
void putLe16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
void putLe32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
