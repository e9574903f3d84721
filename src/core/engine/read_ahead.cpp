/*
 * A worker thread and its consumer pass a small ring of buffers back and forth. Start launches the
 * worker when none is alive; Run fills free slots in file order, and Next frees the slot it gave
 * out last, then waits for the following one. Slot states, counters and flags are guarded by
 * mutex_, and changed_ wakes either side, while the pread itself runs unlocked.
 */
#include "engine/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quodex {

ReadAhead::ReadAhead() : slots_(kChunks) {
    for (Slot& slot : slots_)
        slot.memory.resize(kHeadroom + kChunkSize);
}

void ReadAhead::SetChunkSize(std::size_t bytes) {
    std::unique_lock lock(mutex_);
    // Resizing may move the memory, so no read may still be writing into it; a chunk handed out
    // earlier is invalid from here on.
    FreeAllSlots(lock);
    ++generation_;
    running_ = false;
    chunkSize_ = std::max<std::size_t>(bytes, 1);
    for (Slot& slot : slots_)
        slot.memory.resize(kHeadroom + chunkSize_);
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    // The lock is released by now: Run needs it to see quit_ and return, or the join would never
    // end.
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ReadAhead::FreeAllSlots(std::unique_lock<std::mutex>& lock) {
    // A read still under way finishes into its slot first.
    changed_.wait(lock, [&] {
        return std::none_of(slots_.begin(), slots_.end(),
                            [](const Slot& s) { return s.state == State::Reading; });
    });
    for (Slot& s : slots_)
        s.state = State::Free;
}

void ReadAhead::Start(int fd, FileOffset offset) {
    std::unique_lock lock(mutex_);
    FreeAllSlots(lock);
    ++generation_;
    fd_ = fd;
    nextOffset_ = offset;
    nextToRead_ = nextToHand_ = 0;
    reachedEnd_ = false;
    running_ = true;
    if (!threadAlive_) {
        // A worker that ended by itself is still joinable, and assigning over a joinable
        // std::thread terminates the program.
        if (thread_.joinable()) {
            lock.unlock();
            thread_.join();
            lock.lock();
        }
        threadAlive_ = true;
        thread_ = std::thread([this] { Run(); });
    }
    lock.unlock();
    changed_.notify_all();
}

void ReadAhead::Stop() {
    std::unique_lock lock(mutex_);
    // Cleared before the wait, so the worker begins no further read; the new generation makes it
    // drop the one under way.
    running_ = false;
    ++generation_;
    FreeAllSlots(lock);
    fd_ = -1;
}

ReadAhead::Chunk ReadAhead::Next() {
    std::unique_lock lock(mutex_);
    // Hand back the chunk given out before.
    if (nextToHand_ > 0) {
        // With three slots and nextToHand_ at 4, chunk 3 in slot 0 goes back and chunk 4 comes
        // from slot 1.
        Slot& previous = slots_[(nextToHand_ - 1) % kChunks];
        if (previous.state == State::InUse)
            previous.state = State::Free;
        changed_.notify_all();
    }
    Slot& slot = slots_[nextToHand_ % kChunks];
    changed_.wait(lock, [&] { return slot.state == State::Ready; });
    slot.state = State::InUse;
    ++nextToHand_;
    return slot.chunk;
}

void ReadAhead::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            return quit_ || !running_ || reachedEnd_ ||
                   slots_[nextToRead_ % kChunks].state == State::Free;
        });
        if (quit_ || !running_ || reachedEnd_) {
            // Nothing more to read until the next start, which makes a new thread.
            threadAlive_ = false;
            return;
        }
        Slot& slot = slots_[nextToRead_ % kChunks];
        slot.state = State::Reading;
        const unsigned generation = generation_;
        const int fd = fd_;
        const FileOffset offset = nextOffset_;
        char* data = slot.memory.data() + kHeadroom;
        const std::size_t chunkSize = chunkSize_;
        lock.unlock();

        ssize_t n;
        do {
            n = ::pread(fd, data, chunkSize, offset);
        } while (n < 0 && errno == EINTR);
        // Saved before locking again, which may change errno.
        const int error = n < 0 ? errno : 0;

        lock.lock();
        if (generation != generation_) {
            slot.state = State::Free;  // started again meanwhile: drop it
        } else {
            slot.chunk = Chunk{data, n > 0 ? static_cast<std::size_t>(n) : 0, offset, error};
            slot.state = State::Ready;
            ++nextToRead_;
            // Advances by what was read, so a short read is no end; only an empty or failed one
            // is, and it still reaches the consumer as a chunk.
            nextOffset_ += n > 0 ? n : 0;
            if (n <= 0)
                reachedEnd_ = true;
        }
        changed_.notify_all();
    }
}

}  // namespace quodex
