#include "input/byte_stream.h"

#include "platform/native_path.h"

namespace input {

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
    held.str(std::string(bytes));
    heldOpen = true;
    in.rdbuf(&held);
    return in.good();
}

void ByteStream::close() {
    if (file.is_open()) {
        if (!file.close()) in.setstate(std::ios::failbit);
    } else if (heldOpen) {
        held.str(std::string());
        heldOpen = false;
    } else {
        in.setstate(std::ios::failbit);
    }
}

bool openInput(ByteStream& stream, std::u16string_view path, const std::optional<std::string>& heldBytes) {
    return heldBytes ? stream.openHeld(*heldBytes) : stream.openFile(path);
}

}  // namespace input
