#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/line_types.h"

namespace quodex {

// Reads a file ahead of its consumer on a thread of its own, into a few fixed chunks, so that
// copying the next chunk out of the page cache overlaps with looking at the current one. The
// thread only ever reads (pread) into chunks the consumer has handed back; everything else,
// and every decision, stays with the consumer.
class ReadAhead {
  public:
    // Free space in front of every chunk's data, for bytes the consumer carries over.
    static constexpr std::size_t kHeadroom = 64;
    static constexpr std::size_t kChunkSize = 512 * 1024;
    static constexpr int kChunks = 3;

    struct Chunk {
        char* data = nullptr;  // kHeadroom bytes in front of it are the consumer's
        std::size_t size = 0;  // 0 at the end of the file
        FileOffset offset = 0;
        int error = 0;  // errno of a failed read
    };

    ReadAhead();
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Chunks of `bytes` from the next start on (at least 1; kChunkSize unless set): tests sweep
    // it to put chunk boundaries everywhere.
    void SetChunkSize(std::size_t bytes);
    // Starts reading fd from offset; chunks of an earlier start are dropped.
    void Start(int fd, FileOffset offset);
    // Stops reading; the file may be closed afterwards.
    void Stop();
    // The next chunk in file order, waiting for it when needed. The chunk returned before it is
    // handed back and must no longer be used.
    Chunk Next();

  private:
    enum class State { Free, Reading, Ready, InUse };
    struct Slot {
        std::vector<char> memory;
        State state = State::Free;
        Chunk chunk;
    };

    void Run();
    void FreeAllSlots(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    std::size_t chunkSize_ = kChunkSize;
    std::thread thread_;
    bool quit_ = false;
    bool threadAlive_ = false;  // the thread ends at the end of the file and when stopped
    bool running_ = false;      // a file is being read
    bool reachedEnd_ = false;
    int fd_ = -1;
    unsigned generation_ = 0;
    FileOffset nextOffset_ = 0;
    std::size_t nextToRead_ = 0;  // sequence numbers of chunks, modulo kChunks for the slot
    std::size_t nextToHand_ = 0;
};

}  // namespace quodex
