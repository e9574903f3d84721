#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "search/file_scan.h"
#include "search/find_pattern.h"

namespace quodex {

// Places found in one file of a find run, in the file's order, and how its search ended.
struct AheadScan {
    std::string folder;
    std::string name;
    FileScanOutcome outcome{FileScanEnd::Done};
    // Each place's line and where its text ends in texts (it begins where the one before ends).
    std::vector<std::pair<LineNumber, std::size_t>> places;
    std::string texts;

    template <class Visit>
    void ForEachPlace(Visit&& visit) const {
        std::size_t from = 0;
        for (const auto& [line, end] : places) {
            visit(line, std::string_view(texts).substr(from, end - from));
            from = end;
        }
    }
};

// Worker threads that search the files of a find run while the walk is still listing them, so
// that every core reads and searches, while the thread that walks hands the places on in the
// order it met the files: only it ever talks to the user. Memory stays bounded: few files are
// ahead at once (see Full), and each holds its share of kHeldPlaceBytes of places; a file
// with more waits, half searched, until the walk has taken those.
class FileScanPool {
  public:
    static constexpr std::size_t kHeldPlaceBytes = std::size_t{8} << 20;
    // Past this many bytes of files ahead, only one file per thread is: so a Cancel, which
    // waits for the files ahead, is not kept waiting by many big ones.
    static constexpr std::uint64_t kAheadBytes = std::uint64_t{64} << 20;

    // Starts threads (at least 1) workers; throws std::system_error when none could start.
    FileScanPool(const FindPattern& pattern, unsigned threads);
    // Files not begun are dropped, and so is the rest of a file waiting for its places to be
    // taken; a file being searched is finished first.
    ~FileScanPool();
    FileScanPool(const FileScanPool&) = delete;
    FileScanPool& operator=(const FileScanPool&) = delete;

    // Whether another file would pass the bounds: the oldest is to be taken first.
    bool Full() const;
    bool Empty() const;
    // Queues folder/name, which holds about size bytes, behind the files already queued.
    void Add(std::string folder, std::string name, std::uint64_t size);
    // Waits for the next places of the oldest file queued and moves them, with its folder and
    // name, into scan (whose places are dropped first). Answers true when they are the file's
    // last: its outcome is then in scan, and the file is no longer queued. What a worker's
    // search threw other than a failure of the file is thrown here.
    bool TakeFromOldest(AheadScan& scan);

  private:
    struct Entry {
        AheadScan scan;
        std::uint64_t size = 0;
        bool done = false;
        bool full = false;  // its worker waits until the places held are taken
        std::exception_ptr thrown;
    };

    void Work();
    void Search(Entry& entry);
    void WaitUntilTaken(Entry& entry);
    // Whether the walk, waiting for wanted_ files, has something to take.
    bool WalkMayGoOn() const;

    const FindPattern& pattern_;
    const std::size_t maxAhead_;
    const std::size_t heldPerFile_;
    mutable std::mutex mutex_;
    std::condition_variable queued_;  // workers wait for a file to search
    std::condition_variable ready_;   // the walk waits for places to take
    std::condition_variable taken_;   // the worker of a full file waits for them to be taken
    std::deque<std::unique_ptr<Entry>> entries_;  // in the walk's order
    std::vector<AheadScan> spares_;               // emptied, for their memory
    std::size_t begun_ = 0;                       // the first begun_ entries were handed out
    std::uint64_t aheadBytes_ = 0;
    std::size_t wanted_ = 0;  // while the walk waits: the oldest files it waits to be done
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace quodex
