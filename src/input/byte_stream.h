#pragma once
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace input {

// The bytes that a conversion reads, as one std::istream whatever holds them: a file opened by
// its path, or bytes that the caller holds already (a program that has the file in memory, or
// produced it itself). Every reader works on `in`, so a read, a short read and a seek go
// through the same stream operations on both. The stream opens and closes as an input file
// stream does: opening an open stream fails, and so does closing a closed one.
//
// Held bytes are lent to the stream, not copied: a conversion opens its input several times,
// and a copy per opening of a large file would cost more than reading it. While the stream is
// open it has them and their owner's string is empty; its closing, or its end on a path that
// never closes it, moves them back. So one stream at a time reads the bytes of one owner, and
// the owner outlives the stream.
struct ByteStream {
    ByteStream() = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    ~ByteStream();

    std::filebuf file;
    std::stringbuf held{std::ios::in};
    std::string* lender = nullptr;  // whose bytes `held` has while it is open
    std::istream in{&file};

    // The file at path, in binary mode; false when it cannot be opened.
    bool openFile(std::u16string_view path);
    // The bytes, read as the file holding them would be read, until the stream closes.
    bool openHeld(std::string& bytes);
    bool is_open() const { return file.is_open() || lender != nullptr; }
    // The held bytes where they lie, while the stream has them; nothing for a file.
    std::optional<std::string_view> heldInPlace() const;
    void close();

private:
    void giveBackHeld();
};

// The one way a conversion opens what it reads: the held bytes when there are some, the file
// at path otherwise. False when nothing could be opened, and then the stream has failed.
bool openInput(ByteStream& stream, std::u16string_view path, std::optional<std::string>& heldBytes);

}  // namespace input
