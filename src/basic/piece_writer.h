#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/replacement_file.h"

// Writes the whole pieces of a large file on a thread of its own, so that the system copies
// one piece into the file while the next is being built. Only a few pieces ever wait: the
// builder waits for room, so a text of any size holds no more than those few. The thread
// starts with the first piece; a file of less than one piece never starts it.
namespace basic {

struct PieceWriter {
    PieceWriter() = default;
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;
    ~PieceWriter() { finish(); }

    // Takes the piece, to be written after those handed over before it, and leaves an empty
    // one in its place to be filled next; false once any piece could not be written.
    bool handOver(platform::ReplacementFile& target, std::string& piece);
    // Waits until every piece handed over is written, and ends the thread; false when any
    // piece could not be written.
    bool finish();

    static constexpr std::size_t MostWaiting = 4;
    // Written bytes are sent on to the disk in steps of this many, while the rest is built.
    static constexpr std::uint64_t FlushStep = 4 * 1024 * 1024;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    std::vector<std::string> spare;  // written pieces, their room kept for the next ones
    platform::ReplacementFile* file = nullptr;
    std::uint64_t written = 0;       // by the thread, which alone reads these two
    std::uint64_t flushingFrom = 0;
    bool failed = false;
    bool closing = false;
    std::thread worker;

private:
    void writeWaiting();
    void sendOnToDisk(std::size_t size);
};

}  // namespace basic
