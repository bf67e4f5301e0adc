#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Two small programs as a compiler would leave them, with the BASIC text that each layout
// makes of them, for the tests that run the whole program.
//
// CMM2: .text of four words at 0, `helper` (Thumb address 1, two words) and `main` (9, two words).
// MM+: .text of six words at 0x9D000000, `alpha` (four words, with a call to word 3 that becomes
// a relative branch) and `main` (two words, with a call to word 0).

std::vector<std::uint8_t> cmm2Program();
std::vector<std::uint8_t> mmPlusProgram();

// The header line as the output file begins: `'File NAME_CSUB.bas Written DATE` and its line ends;
// the date text ends in its own LF.
std::string headerLine(const std::string& baseName, const std::string& dateText);

std::string cmm2MergeText(const std::string& baseName, const std::string& dateText, const std::string& mergeName);
std::string cmm2JoinText(const std::string& baseName, const std::string& dateText);
// kindIsCFunction: CFUNCTION blocks (the answer F), else CSUB (S).
std::string mmPlusMergeText(const std::string& baseName, const std::string& dateText, const std::string& mergeName,
                            bool kindIsCFunction);
std::string mmPlusJoinText(const std::string& baseName, const std::string& dateText, bool kindIsCFunction);

// The function tables of the result screen, CR LF line ends included, and the size lines.
std::string cmm2FunctionTable();
std::string mmPlusFunctionTable();
inline constexpr const char* Cmm2SizeLine = "                    .text Size:    0x00000010 (16 Bytes)";
inline constexpr const char* MmPlusSizeLine = "                    .text Size:    0x00000018 (24 Bytes)";
