#pragma once
#include <string>
#include <string_view>

#include "program/program_update.h"

// The lines that tell a user or a build what happened to a program, each beginning with the
// program's name and a line number as compilers write them ("demo.bas:12: ..."), so that an
// editor can jump there.
namespace program {

// "PROGRAM:LINE: message", or "PROGRAM: message" for the file as a whole.
std::u16string problemLine(std::u16string_view program, const ProgramProblem& problem);

// A problem of the conversion's own text, which no file holds.
std::u16string conversionProblemLine(const ProgramProblem& problem);

// "PROGRAM:FIRST-LAST: updated CSUB name", unchanged or added.
std::u16string outcomeLine(std::u16string_view program, const BlockResult& block);

// Why a block is not up to date: the first word that differs, the comment, or its absence.
std::u16string staleLine(std::u16string_view program, const BlockResult& block);

// Bytes of a program or a conversion as text, one character per byte.
std::u16string bytesAsText(std::string_view bytes);

}  // namespace program
