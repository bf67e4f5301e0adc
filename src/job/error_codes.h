#pragma once
#include <cstdint>
#include <string_view>

// Every conversion step returns its ordinary non-negative result or one of these codes.
enum ErrorCode : std::int32_t {
    ElfOpenFailed = -41,
    NoStringTable = -42,
    BasicFileNotCreated = -43,
    SourceFileNotOpened = -44,
    HeaderReadShort = -45,
    SectionEntrySizeWrong = -46,
    SectionHeaderReadShort = -47,
    SymbolReadShort = -48,
    NotElf = -49,
    LocalTimeFailed = -50,
    TimeTextFailed = -51,
    JoinWithConstData = -52,
};

// The output file could be written only in part: no ErrorCode, shown as an unknown error.
inline constexpr std::int32_t PartialWrite = -1;

// The message line for a code; any value outside the table gives the unknown-error line.
std::u16string_view errorMessageFor(std::int32_t code);
