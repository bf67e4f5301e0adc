#pragma once

struct ConversionJob;

// The data after the code of a MERGE block: a zero word for every word of .dinit, when it lies
// between .text and .rodata, and then the words of .rodata. Only a file with .rodata gets either.
namespace basic {

void appendDataWords(ConversionJob& job);

// Whether .dinit gets zero words: only with .rodata, and only when it lies between the two.
bool writesDinitWords(const ConversionJob& job);

}  // namespace basic
