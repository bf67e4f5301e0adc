#include "basic/output_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "basic/text_pieces.h"
#include "job/error_codes.h"
#include "platform/command_line.h"
#include "platform/native_path.h"
#include "platform/replacement_file.h"

namespace basic {
namespace {

namespace fs = std::filesystem;

constexpr char16_t HighestByteCharacter = 0xFF;
constexpr int MostLinkHops = 40;
constexpr std::u16string_view OwnerNotKeptMiddle = u": the new file belongs to uid ";
constexpr std::u16string_view GroupWord = u" and gid ";
constexpr std::u16string_view NotToWord = u", not to uid ";
constexpr std::u16string_view OwnerNotKeptEnd = u" as the old one did; only root may give a file to another user";

std::vector<std::u16string> replacementWarnings;

// Fills out with the bytes of a piece of text; false when a character has no one-byte form.
// The characters are tested all together after the copy, which lets the loop run on vectors.
bool toBytes(std::u16string_view piece, char* out) {
    char16_t allBits = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(piece[i]));
        allBits = static_cast<char16_t>(allBits | piece[i]);
    }
    return allBits <= HighestByteCharacter;
}

bool hasByteForm(std::u16string_view text) {
    char16_t allBits = 0;
    for (char16_t character : text) allBits = static_cast<char16_t>(allBits | character);
    return allBits <= HighestByteCharacter;
}

std::int32_t sizeResult(std::size_t size) {
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// Writes the whole text in chunks, so that no second, narrow copy of it is ever held.
template <typename WriteChunk>
bool writeInChunks(std::u16string_view text, WriteChunk writeChunk) {
    std::string chunk(std::min(PieceCharacters, text.size()), '\0');
    for (std::size_t at = 0; at < text.size(); at += PieceCharacters) {
        const std::u16string_view piece = text.substr(at, PieceCharacters);
        if (!toBytes(piece, chunk.data()) || !writeChunk(chunk.data(), piece.size())) return false;
    }
    return true;
}

bool finishStream(std::ofstream& out, bool written) {
    out.close();  // a failed close may have lost the last bytes
    return written && !out.fail();
}

bool writeStream(std::ofstream& out, std::u16string_view text) {
    const bool written = writeInChunks(text, [&out](const char* bytes, std::size_t count) {
        out.write(bytes, static_cast<std::streamsize>(count));
        return out.good();
    });
    return finishStream(out, written);
}

// Bytes are written as they are.
bool writeStream(std::ofstream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return finishStream(out, out.good());
}

// A link is followed, so that the file it points at is replaced and the link stays; a link
// that points nowhere yet names the file to make, as opening it for writing would.
fs::path followLinks(const fs::path& target) {
    fs::path path = target;
    for (int hop = 0; hop < MostLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// Devices and pipes cannot be replaced by renaming, and must not be: they are written in place.
template <typename Text>
std::int32_t writeInPlace(const fs::path& target, Text text) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return BasicFileNotCreated;
    return writeStream(out, text) ? sizeResult(text.size()) : PartialWrite;
}

// A file that could not be opened for writing in place is refused as it would be then,
// even though renaming over it would succeed.
bool isWritable(const fs::path& target) {
    std::ofstream probe(target, std::ios::binary | std::ios::app);
    return probe.is_open();
}

std::u16string decimalText(std::uint32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void noteOwnerNotKept(std::u16string_view outputPath, const platform::ReplacementFile& file) {
    std::u16string line = platform::argumentForMessage(outputPath);
    line += OwnerNotKeptMiddle;
    line += decimalText(file.newOwner);
    line += GroupWord;
    line += decimalText(file.newGroup);
    line += NotToWord;
    line += decimalText(file.oldOwner);
    line += GroupWord;
    line += decimalText(file.oldGroup);
    line += OwnerNotKeptEnd;
    replacementWarnings.push_back(std::move(line));
}

bool writeReplacement(platform::ReplacementFile& file, std::u16string_view text) {
    return writeInChunks(text, [&file](const char* bytes, std::size_t count) { return file.write(bytes, count); });
}

bool writeReplacement(platform::ReplacementFile& file, std::string_view bytes) {
    return file.write(bytes.data(), bytes.size());
}

bool createReplacementOf(const fs::path& target, bool exists, platform::ReplacementFile& file) {
    if (exists && !isWritable(target)) return false;
    return platform::createReplacement(target, file);
}

std::int32_t commitReplacement(std::u16string_view outputPath, platform::ReplacementFile& file, std::size_t size) {
    if (!file.commit()) return BasicFileNotCreated;
    if (file.owner == platform::OwnerOutcome::NotKept) noteOwnerNotKept(outputPath, file);
    return sizeResult(size);
}

template <typename Text>
std::int32_t replaceRegularFile(std::u16string_view outputPath, const fs::path& target, bool exists, Text text) {
    platform::ReplacementFile file;
    if (!createReplacementOf(target, exists, file)) return BasicFileNotCreated;
    if (!writeReplacement(file, text)) return PartialWrite;
    return commitReplacement(outputPath, file, text.size());
}

// The file a path names, its links followed, and what it is.
struct OutputTarget {
    fs::path path;
    fs::file_status status;

    explicit OutputTarget(std::u16string_view outputPath) : path(followLinks(platform::nativePath(outputPath))) {
        std::error_code error;
        status = fs::status(path, error);
    }
    bool exists() const { return fs::exists(status); }
    bool replaceable() const { return !exists() || fs::is_regular_file(status); }
};

template <typename Text>
std::int32_t writeFile(std::u16string_view outputPath, Text text) {
    const OutputTarget target(outputPath);
    if (fs::is_directory(target.status)) return BasicFileNotCreated;
    if (!target.replaceable()) return writeInPlace(target.path, text);
    return replaceRegularFile(outputPath, target.path, target.exists(), text);
}

}  // namespace

PieceFileOpening openPieceFile(std::u16string_view outputPath, PieceFile& pieces) {
    const OutputTarget target(outputPath);
    if (fs::is_directory(target.status)) return PieceFileOpening::NotCreated;
    if (!target.replaceable()) return PieceFileOpening::WholeOnly;
    if (!createReplacementOf(target.path, target.exists(), pieces.file)) return PieceFileOpening::NotCreated;
    pieces.outputPath = outputPath;
    return PieceFileOpening::Opened;
}

bool PieceFile::handOverFull() { return bytes.size() < PieceBytes || writer.handOver(file, bytes); }

// Every piece of the file is whole and begins where the one before it ended: a write that
// begins or ends inside a page of the file costs the system that page twice. copy(from, count,
// out) puts count bytes of what is handed on, from from on, at out.
template <typename Copy>
bool PieceFile::gather(std::size_t size, Copy copy) {
    for (std::size_t from = 0; from < size;) {
        const std::size_t at = bytes.size();
        const std::size_t taken = std::min(size - from, PieceBytes - at);
        bytes.resize(at + taken);
        if (!copy(from, taken, bytes.data() + at)) return false;
        from += taken;
        if (!handOverFull()) return false;
    }
    return true;
}

bool PieceFile::write(std::u16string_view piece) {
    return gather(piece.size(), [piece](std::size_t from, std::size_t count, char* out) {
        return toBytes(piece.substr(from, count), out);
    });
}

bool PieceFile::writeBytes(std::string_view more) {
    return gather(more.size(), [more](std::size_t from, std::size_t count, char* out) {
        more.copy(out, count, from);
        return true;
    });
}

bool PieceFile::flush() {
    const bool handedOver = writer.finish();
    const bool written = handedOver && (bytes.empty() || file.write(bytes.data(), bytes.size()));
    bytes.clear();
    return written;
}

std::int32_t finishPieceFile(PieceFile& pieces, bool written, std::size_t size) {
    if (!written || !pieces.flush()) return PartialWrite;  // the temporary goes with the file record
    return commitReplacement(pieces.outputPath, pieces.file, size);
}

std::int32_t writeOutputFile(std::u16string_view outputPath, std::u16string_view text) {
    return writeFile(outputPath, text);
}

std::int32_t writeOutputBytes(std::u16string_view outputPath, std::string_view bytes) {
    return writeFile(outputPath, bytes);
}

bool reachedByItsName(std::u16string_view path) {
    const fs::path native = platform::nativePath(path);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(native, error)) || !fs::is_regular_file(fs::status(native, error))) return true;
    return fs::equivalent(native, followLinks(native), error);
}

std::int32_t writeToStandardOutput(std::u16string_view text) {
    if (!hasByteForm(text)) return PartialWrite;
    const bool written = writeInChunks(
        text, [](const char* bytes, std::size_t count) { return std::fwrite(bytes, 1, count, stdout) == count; });
    return written && std::fflush(stdout) == 0 ? sizeResult(text.size()) : PartialWrite;
}

std::int32_t writeBytesToStandardOutput(std::string_view bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return written && std::fflush(stdout) == 0 ? sizeResult(bytes.size()) : PartialWrite;
}

std::vector<std::u16string> takeReplacementWarnings() {
    std::vector<std::u16string> taken;
    taken.swap(replacementWarnings);
    return taken;
}

std::int32_t measureOutputText(std::u16string_view text) {
    return hasByteForm(text) ? sizeResult(text.size()) : PartialWrite;
}

}  // namespace basic
