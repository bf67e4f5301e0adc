#pragma once
#include <fstream>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace input {

// Bytes the caller holds, read in place as a stream reads a string buffer: seeks within them
// succeed, a seek outside them fails, a read stops at their end. A conversion opens its input
// several times, and a copy per opening of a large file would cost more than reading it. This
// is the standard library's own extension point for a source of characters: nothing else
// derives from anything.
struct HeldBytesBuffer : std::streambuf {
    // The bytes must outlive every read; none is ever written.
    void hold(std::string_view bytes);

protected:
    pos_type seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode which) override;
    pos_type seekpos(pos_type position, std::ios::openmode which) override;
};

// The bytes that a conversion reads, as one std::istream whatever holds them: a file opened by
// its path, or bytes that the caller holds already (a program that has the file in memory, or
// produced it itself). Every reader works on `in`, so a read, a short read and a seek go
// through the same stream operations on both. The stream opens and closes as an input file
// stream does: opening an open stream fails, and so does closing a closed one.
struct ByteStream {
    ByteStream() = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    std::filebuf file;
    HeldBytesBuffer held;
    bool heldOpen = false;
    std::istream in{&file};

    // The file at path, in binary mode; false when it cannot be opened.
    bool openFile(std::u16string_view path);
    // The bytes, read in place as the file holding them would be read; they must outlive the
    // stream's opening.
    bool openHeld(std::string_view bytes);
    bool is_open() const { return file.is_open() || heldOpen; }
    void close();
};

// The one way a conversion opens what it reads: the held bytes when there are some, the file
// at path otherwise. False when nothing could be opened, and then the stream has failed.
bool openInput(ByteStream& stream, std::u16string_view path, const std::optional<std::string>& heldBytes);

}  // namespace input
