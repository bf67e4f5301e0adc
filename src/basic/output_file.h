#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basic/piece_writer.h"
#include "platform/replacement_file.h"

// The BASIC text leaves as one byte per character, the byte being the character's code.
namespace basic {

// Writes the text to the file; the number of bytes written, BasicFileNotCreated when the file
// cannot be created, or PartialWrite when the text cannot be written whole (a character above
// U+00FF, a full disk, a write error). A file already there is replaced only by a complete
// text: until then the text goes to a temporary file beside it, which never stays behind. The
// new file has the old one's permissions from the start and, where the run may set them, its
// owner and group; it is on the disk before it takes the old one's name.
std::int32_t writeOutputFile(std::u16string_view outputPath, std::u16string_view text);

// The same for bytes that are written as they are, such as a BASIC program read from a file.
std::int32_t writeOutputBytes(std::u16string_view outputPath, std::string_view bytes);

// Whether a regular file that the path leads to is the one its links name: not so for a
// descriptor's link (/dev/stdin, /proc/self/fd/N) to a file that was deleted or renamed after it
// was opened, whose replacement would be written to a new file named after the link's text.
// True for every path that leads to no regular file.
bool reachedByItsName(std::u16string_view path);

// The output file of a text written in pieces while it is built: the checks and the temporary of
// writeOutputFile, made before the first piece and put in the file's place after the last, so
// that the old file stays whole until then.
//
// What is handed on is gathered into whole pieces of the file, each written while the next is
// gathered; so a text of many small pieces costs no more writes than one of a few large ones.
struct PieceFile {
    std::u16string outputPath;
    platform::ReplacementFile file;
    std::string bytes;  // gathered, not yet written: one byte per character
    PieceWriter writer;  // after file, so that it has ended before the file is closed

    // Bytes per piece of the file: a whole number of the system's pages.
    static constexpr std::size_t PieceBytes = 256 * 1024;

    // False when a character has no one-byte form or the bytes cannot be written.
    bool write(std::u16string_view piece);
    // Bytes that are written as they are; false when they cannot be written.
    bool writeBytes(std::string_view more);
    // Writes what is gathered, after every piece handed on; false when anything could not be
    // written.
    bool flush();

private:
    bool handOverFull();
    template <typename Copy>
    bool gather(std::size_t size, Copy copy);
};

enum class PieceFileOpening {
    Opened,
    NotCreated,  // writeOutputFile would give BasicFileNotCreated
    WholeOnly,   // no regular file (a device, a pipe): written in place, whole
};

PieceFileOpening openPieceFile(std::u16string_view outputPath, PieceFile& pieces);

// After the last piece: the size of the text, PartialWrite when a piece was not written (the
// old file stays), or BasicFileNotCreated when the new file cannot take the old one's place.
std::int32_t finishPieceFile(PieceFile& pieces, bool written, std::size_t size);

// Writes the text to standard output; the number of bytes written or PartialWrite. A text
// that has no one-byte form is refused before anything is written.
std::int32_t writeToStandardOutput(std::u16string_view text);

// Bytes to standard output as they are; the number written or PartialWrite.
std::int32_t writeBytesToStandardOutput(std::string_view bytes);

// One line for each file replaced since the last call whose owner or group could not be kept,
// for a run that reports warnings.
std::vector<std::u16string> takeReplacementWarnings();

// The number of bytes the text would be written as, or PartialWrite when it has no one-byte
// form; nothing is written.
std::int32_t measureOutputText(std::u16string_view text);

}  // namespace basic
