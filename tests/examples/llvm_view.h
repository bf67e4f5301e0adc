#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// An ELF file as the LLVM tools report it (llvm-readobj-14 for the tables, llvm-objcopy-14 for
// the section contents): a second opinion that shares nothing with the converter's own reader.

struct ToolSection {
    std::uint32_t index = 0;
    std::string name;
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    std::uint32_t address = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct ToolSymbol {
    std::string name;
    std::uint32_t value = 0;
    std::uint32_t size = 0;
    std::uint32_t binding = 0;  // 0 local, 1 global, 2 weak
    std::uint32_t type = 0;     // 1 object, 2 function
    std::uint32_t sectionIndex = 0;
};

inline constexpr std::uint32_t SymbolFunction = 2;
inline constexpr std::uint32_t BindingLocal = 0;

struct LlvmView {
    std::uint32_t machine = 0;
    std::vector<ToolSection> sections;
    std::vector<ToolSymbol> symbols;  // in table order
    std::vector<std::uint8_t> textBytes;
    std::vector<std::uint8_t> rodataBytes;  // empty when there is no .rodata

    const ToolSection* section(std::string_view name) const;
    const ToolSection& text() const;
    // The functions in .text with a size that are not local, in table order.
    std::vector<ToolSymbol> exportedFunctions() const;
    // The function of any binding whose symbol value is this address, or nullptr.
    const ToolSymbol* functionAt(std::uint32_t value) const;
};

// Whether llvm-readobj-14 and llvm-objcopy-14 can be run.
bool llvmToolsAvailable();

// Runs the tools on the file; their output goes to files in the folder.
LlvmView viewWithLlvm(const std::filesystem::path& elf, const std::filesystem::path& workFolder);

// Little-endian words from the bytes at offset, count of them; bytes past the end count as 0.
std::vector<std::uint32_t> wordsAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count);
std::vector<std::uint32_t> allWords(const std::vector<std::uint8_t>& bytes);
