#pragma once
#include <cstdint>
#include <string_view>

// The BASIC text leaves as one byte per character, the byte being the character's code.
namespace basic {

// Writes the text to the file; the number of bytes written, BasicFileNotCreated when the file
// cannot be created, or PartialWrite when the text cannot be written whole (a character above
// U+00FF, a full disk, a write error). A file already there is replaced only by a complete
// text: until then the text goes to a temporary file beside it, which never stays behind.
std::int32_t writeOutputFile(std::u16string_view outputPath, std::u16string_view text);

// The same for bytes that are written as they are, such as a BASIC program read from a file.
std::int32_t writeOutputBytes(std::u16string_view outputPath, std::string_view bytes);

// Writes the text to standard output; the number of bytes written or PartialWrite. A text
// that has no one-byte form is refused before anything is written.
std::int32_t writeToStandardOutput(std::u16string_view text);

// Bytes to standard output as they are; the number written or PartialWrite.
std::int32_t writeBytesToStandardOutput(std::string_view bytes);

// The number of bytes the text would be written as, or PartialWrite when it has no one-byte
// form; nothing is written.
std::int32_t measureOutputText(std::u16string_view text);

}  // namespace basic
