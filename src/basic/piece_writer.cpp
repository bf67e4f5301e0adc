/*
 * Passes pieces from a building thread to one writing thread through a bounded queue. handOver
 * queues a filled string and puts a spare one in its place; the worker writes in queue order and
 * returns each string for reuse. The mutex guards the queue and the spares, and one condition
 * variable signals room, work and closing.
 */
#include "basic/piece_writer.h"

#include <utility>

namespace basic {

bool PieceWriter::handOver(platform::ReplacementFile& target, std::string& piece) {
    std::unique_lock<std::mutex> held(lock);
    if (!worker.joinable()) {
        file = &target;
        worker = std::thread([this] { writeWaiting(); });
    }
    changed.wait(held, [this] { return waiting.size() < MostWaiting; });
    const std::size_t room = piece.capacity();
    waiting.push_back(std::move(piece));
    if (spare.empty()) {
        piece = std::string();
    } else {
        piece = std::move(spare.back());
        spare.pop_back();
    }
    piece.clear();
    piece.reserve(room);
    changed.notify_all();
    return !failed;
}

bool PieceWriter::finish() {
    if (!worker.joinable()) return !failed;
    {
        const std::lock_guard<std::mutex> held(lock);
        closing = true;
    }
    changed.notify_all();
    worker.join();
    return !failed;
}

void PieceWriter::sendOnToDisk(std::size_t size) {
    written += size;
    // With pieces of 256 KiB, the sixteenth brings the difference to 4 MiB and starts a flush of
    // that range.
    if (written - flushingFrom < FlushStep) return;
    file->startFlushing(flushingFrom, written - flushingFrom);
    flushingFrom = written;
}

// After a piece that could not be written, the rest are only taken: the file is lost anyway.
void PieceWriter::writeWaiting() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        changed.wait(held, [this] { return !waiting.empty() || closing; });
        // Closing alone does not end the loop: pieces still queued are taken first.
        if (waiting.empty()) return;
        std::string piece = std::move(waiting.front());
        waiting.pop_front();
        const bool skipped = failed;
        // The write runs unlocked so that the builder can queue more meanwhile.
        held.unlock();
        const bool done = skipped || file->write(piece.data(), piece.size());
        if (done && !skipped) sendOnToDisk(piece.size());
        held.lock();
        failed = failed || !done;
        spare.push_back(std::move(piece));
        changed.notify_all();
    }
}

}  // namespace basic
