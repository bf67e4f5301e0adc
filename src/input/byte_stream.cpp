#include "input/byte_stream.h"

#include "platform/native_path.h"

namespace input {

void HeldBytesBuffer::hold(std::string_view bytes) {
    // The get area is only ever read: the stream never puts characters back into it.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
}

HeldBytesBuffer::pos_type HeldBytesBuffer::seekoff(off_type offset, std::ios::seekdir direction,
                                                   std::ios::openmode which) {
    const pos_type failed(off_type(-1));
    if ((which & std::ios::in) == 0) return failed;
    off_type base = 0;
    if (direction == std::ios::cur) base = gptr() - eback();
    if (direction == std::ios::end) base = egptr() - eback();
    const off_type target = base + offset;
    if (target < 0 || target > egptr() - eback()) return failed;
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

HeldBytesBuffer::pos_type HeldBytesBuffer::seekpos(pos_type position, std::ios::openmode which) {
    return seekoff(off_type(position), std::ios::beg, which);
}

bool ByteStream::openFile(std::u16string_view path) {
    if (is_open()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    in.rdbuf(&file);
    if (!file.open(platform::nativePath(path), std::ios::in | std::ios::binary)) in.setstate(std::ios::failbit);
    return in.good();
}

bool ByteStream::openHeld(std::string_view bytes) {
    if (is_open()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    held.hold(bytes);
    heldOpen = true;
    in.rdbuf(&held);
    return in.good();
}

void ByteStream::close() {
    if (file.is_open()) {
        if (!file.close()) in.setstate(std::ios::failbit);
    } else if (heldOpen) {
        held.hold({});
        heldOpen = false;
    } else {
        in.setstate(std::ios::failbit);
    }
}

bool openInput(ByteStream& stream, std::u16string_view path, const std::optional<std::string>& heldBytes) {
    return heldBytes ? stream.openHeld(*heldBytes) : stream.openFile(path);
}

}  // namespace input
