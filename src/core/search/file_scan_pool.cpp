#include "search/file_scan_pool.h"

#include <algorithm>
#include <system_error>

namespace quodex {

namespace {

// Ends the search of a file that the pool no longer wants.
struct Abandoned {};

}  // namespace

FileScanPool::FileScanPool(const FindPattern& pattern, unsigned threads)
    : pattern_(pattern),
      // Enough files per thread that every thread stays busy while the walk, woken once for
      // several files, takes them in its order.
      maxAhead_(4 * std::size_t{std::max(threads, 1u)} + 2),
      heldPerFile_(kHeldPlaceBytes / maxAhead_) {
    try {
        for (unsigned k = 0; k < std::max(threads, 1u); ++k)
            threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        if (threads_.empty())
            throw;
        // Fewer threads than asked still search every file.
    }
}

FileScanPool::~FileScanPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    taken_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool FileScanPool::Full() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t n = entries_.size();
    return n >= maxAhead_ || (n >= threads_.size() && aheadBytes_ >= kAheadBytes);
}

bool FileScanPool::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.empty();
}

void FileScanPool::Add(std::string folder, std::string name, std::uint64_t size) {
    auto entry = std::make_unique<Entry>();
    entry->size = size;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!spares_.empty()) {
            entry->scan = std::move(spares_.back());
            spares_.pop_back();
            entry->scan.outcome = FileScanOutcome(FileScanEnd::Done);
        }
        entry->scan.folder = std::move(folder);
        entry->scan.name = std::move(name);
        entries_.push_back(std::move(entry));
        aheadBytes_ += size;
    }
    queued_.notify_one();
}

bool FileScanPool::TakeFromOldest(AheadScan& scan) {
    scan.places.clear();
    scan.texts.clear();
    std::unique_lock<std::mutex> lock(mutex_);
    Entry& front = *entries_.front();
    if (!front.done && !front.full) {
        // Waking the walk for every file would cost more than searching a small one: it sleeps
        // until half the files ahead are done (or one it must take from first is full), while
        // the threads go on with the rest.
        wanted_ = std::max<std::size_t>(1, entries_.size() / 2);
        ready_.wait(lock, [this] { return WalkMayGoOn(); });
        wanted_ = 0;
    }
    scan.folder = front.scan.folder;
    scan.name = front.scan.name;
    // The emptied memory goes to the file, which goes on filling it or, done, to the spares.
    scan.places.swap(front.scan.places);
    scan.texts.swap(front.scan.texts);
    if (!front.done) {
        front.full = false;
        lock.unlock();
        taken_.notify_all();
        return false;
    }
    scan.outcome = std::move(front.scan.outcome);
    std::unique_ptr<Entry> entry = std::move(entries_.front());
    entries_.pop_front();
    --begun_;
    aheadBytes_ -= entry->size;
    if (spares_.size() < maxAhead_)
        spares_.push_back(std::move(entry->scan));
    lock.unlock();
    if (entry->thrown)
        std::rethrow_exception(entry->thrown);
    return true;
}

bool FileScanPool::WalkMayGoOn() const {
    std::size_t done = 0;
    while (done < entries_.size() && entries_[done]->done)
        ++done;
    return done >= wanted_ || (done < entries_.size() && entries_[done]->full);
}

void FileScanPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || begun_ < entries_.size(); });
        if (stopping_)
            return;
        Entry& entry = *entries_[begun_++];
        lock.unlock();
        Search(entry);
        lock.lock();
        entry.done = true;
        if (wanted_ != 0 && WalkMayGoOn())
            ready_.notify_one();
    }
}

void FileScanPool::Search(Entry& entry) {
    AheadScan& scan = entry.scan;
    std::size_t held = 0;
    try {
        scan.outcome = FindInFile(
            scan.folder, scan.name, pattern_, [&](LineNumber line, std::string_view text) {
                const std::size_t bytes = sizeof(scan.places[0]) + text.size();
                if (held != 0 && held + bytes > heldPerFile_) {
                    WaitUntilTaken(entry);
                    held = 0;
                }
                held += bytes;
                // Grown step by step, the memory would be copied and touched anew each time.
                if (scan.texts.capacity() < heldPerFile_)
                    scan.texts.reserve(heldPerFile_ + text.size());
                scan.texts.append(text);
                scan.places.emplace_back(line, scan.texts.size());
            });
    } catch (const Abandoned&) {
        // The pool is going: nobody takes the rest.
    } catch (...) {
        entry.thrown = std::current_exception();
    }
}

void FileScanPool::WaitUntilTaken(Entry& entry) {
    std::unique_lock<std::mutex> lock(mutex_);
    entry.full = true;
    if (wanted_ != 0 && WalkMayGoOn())
        ready_.notify_one();
    taken_.wait(lock, [&] { return stopping_ || !entry.full; });
    if (stopping_)
        throw Abandoned{};
}

}  // namespace quodex
