#pragma once
#include <string>

#include "callformat/source_reader.h"

namespace callformat {

// Joins the cleaned lines that follow a declaration's first line, already cleaned, until a
// ")" has been seen, the source ends or a read fails; the lines are joined as they stand,
// indentation included. The reader is left after the last line read.
std::u16string gatherDeclaration(SourceReader& source, std::u16string line);

}  // namespace callformat
