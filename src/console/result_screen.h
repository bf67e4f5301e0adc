#pragma once
#include <cstdint>
#include <string>

struct ConversionJob;

namespace console {

// "                    .text Size:    0x000004D2 (1234 Bytes)" for a .text of 1234 bytes.
std::u16string sizeLine(std::uint32_t textSize);

// The function table and the size of .text on a cleared console, then one key.
void showResultScreen(const ConversionJob& job);

}  // namespace console
