#pragma once
#include <cstdint>
#include <string>

#include "records/symbol_entry.h"

namespace elf {

// The table the console shows after a successful run: two header lines, then one line per
// function admitted, each ending in CR LF.

inline constexpr std::u16string_view FunctionInfoTitleLine = u"\t             *** Function Information ***\r\n";
inline constexpr std::u16string_view FunctionInfoColumnsLine = u"\t                    NAME    ADDRESS      SIZE \r\n";

// The name right-aligned in 32 characters, then address and size as eight upper-case hex
// digits. A longer name widens the line; it is never cut.
std::u16string functionInfoLine(const SymbolEntry& symbol);

}  // namespace elf
