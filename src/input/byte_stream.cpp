/*
 * Puts one istream over either a file buffer or a string buffer with lent bytes. A set lender
 * marks the second case, and giveBackHeld ends it, whether close or the destructor calls it.
 */
#include "input/byte_stream.h"

#include <utility>

#include "platform/native_path.h"

namespace input {

ByteStream::~ByteStream() {
    if (lender) giveBackHeld();
}

bool ByteStream::openFile(std::u16string_view path) {
    if (is_open()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Setting the buffer also clears the stream's error bits, so an end of file from an earlier
    // opening does not carry over; a failed open must therefore be marked afterwards.
    in.rdbuf(&file);
    if (!file.open(platform::nativePath(path), std::ios::in | std::ios::binary)) in.setstate(std::ios::failbit);
    return in.good();
}

bool ByteStream::openHeld(std::string& bytes) {
    if (is_open()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    held.str(std::move(bytes));
    lender = &bytes;
    in.rdbuf(&held);
    return in.good();
}

std::optional<std::string_view> ByteStream::heldInPlace() const {
    if (!lender) return std::nullopt;
    return held.view();
}

void ByteStream::close() {
    if (file.is_open()) {
        if (!file.close()) in.setstate(std::ios::failbit);
    } else if (lender) {
        giveBackHeld();
    } else {
        in.setstate(std::ios::failbit);
    }
}

void ByteStream::giveBackHeld() {
    *lender = std::move(held).str();
    lender = nullptr;
}

bool openInput(ByteStream& stream, std::u16string_view path, std::optional<std::string>& heldBytes) {
    return heldBytes ? stream.openHeld(*heldBytes) : stream.openFile(path);
}

}  // namespace input
