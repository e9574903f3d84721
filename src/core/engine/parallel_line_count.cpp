#include "engine/parallel_line_count.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "lines/line_end_skip.h"

namespace quodex {

namespace {

// Reads [begin, end) of fd piece by piece, handing each piece with the byte before it (whether
// a CR) and the byte after it (0 at the end of the file) to onPiece(p, n, crBefore, next, at),
// which answers false to stop. Answers 0, or the errno of a failed read; *shrank when the file
// ended before end.
// Pieces stay in the core's cache while they are counted.
template <typename OnPiece>
int ReadRange(int fd, FileOffset from, FileOffset begin, FileOffset end, std::size_t pieceSize,
              std::vector<char>& buffer, bool* shrank, OnPiece onPiece) {
    buffer.resize(pieceSize + 2);
    for (FileOffset at = begin; at < end;) {
        const std::size_t n = static_cast<std::size_t>(
            std::min<FileOffset>(static_cast<FileOffset>(pieceSize), end - at));
        // One byte before the piece (unless it starts the stretch, a line start) and one after.
        const FileOffset readFrom = at == from ? at : at - 1;
        const std::size_t lead = static_cast<std::size_t>(at - readFrom);
        const std::size_t want = lead + n + 1;
        std::size_t got = 0;
        while (got < want) {
            const ssize_t r = ::pread(fd, buffer.data() + got, want - got,
                                      static_cast<off_t>(readFrom + static_cast<FileOffset>(got)));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (r == 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        if (got < lead + n) {
            *shrank = true;
            return 0;
        }
        const char* p = buffer.data() + lead;
        const bool crBefore = lead > 0 && buffer[0] == '\r';
        const char next = got > lead + n ? p[n] : '\0';
        if (!onPiece(p, n, crBefore, next, at))
            return 0;
        at += static_cast<FileOffset>(n);
    }
    return 0;
}

struct RangeCount {
    LineCount count = 0;
    FileOffset firstAfter = -1;  // just past the range's first line end
    int error = 0;
    bool shrank = false;
    bool done = false;
};

// Counts the line ends of one range, and where the line after its first one begins.
void CountRange(int fd, FileOffset from, FileOffset begin, FileOffset end, LineRule rule,
                std::size_t pieceSize, std::vector<char>& buffer, RangeCount& out) {
    out.error = ReadRange(
        fd, from, begin, end, pieceSize, buffer, &out.shrank,
        [&](const char* p, std::size_t n, bool crBefore, char next, FileOffset at) {
            if (out.firstAfter < 0) {
                std::int64_t k = 1;
                if (const char* mark = FindLineEnd(p, p + n, crBefore, next, rule, &k)) {
                    const char after = mark + 1 < p + n ? mark[1] : next;
                    out.firstAfter = at + (mark - p) +
                                     static_cast<FileOffset>(LineEndLength(*mark, after, rule));
                }
            }
            out.count += CountLineEnds(p, p + n, crBefore, next, rule);
            return true;
        });
}

// Just past the k-th line end of a range (k at least 1 and at most the range's count).
FileOffset LocateInRange(int fd, FileOffset from, FileOffset begin, FileOffset end, LineRule rule,
                         std::size_t pieceSize, std::int64_t k, std::vector<char>& buffer,
                         int* error, bool* shrank) {
    FileOffset result = -1;
    *error = ReadRange(fd, from, begin, end, pieceSize, buffer, shrank,
                       [&](const char* p, std::size_t n, bool crBefore, char next, FileOffset at) {
                           const char* mark = FindLineEnd(p, p + n, crBefore, next, rule, &k);
                           if (!mark)
                               return true;
                           const char after = mark + 1 < p + n ? mark[1] : next;
                           result = at + (mark - p) +
                                    static_cast<FileOffset>(LineEndLength(*mark, after, rule));
                           return false;
                       });
    return result;
}

}  // namespace

LineEndsFound FindLineEndsInParallel(int fd, FileOffset from, FileOffset end, LineCount wanted,
                                     LineRule rule, std::vector<LearntLineStart>* starts,
                                     ParallelCountShape shape) {
    const FileOffset rangeSize = std::max<FileOffset>(shape.rangeSize, 1);
    const std::size_t pieceSize = std::max<std::size_t>(shape.pieceSize, 1);
    LineEndsFound found;
    if (wanted <= 0 || end <= from)
        return found;
    const std::size_t ranges = static_cast<std::size_t>((end - from + rangeSize - 1) / rangeSize);
    auto rangeBegin = [&](std::size_t k) { return from + static_cast<FileOffset>(k) * rangeSize; };
    auto rangeEnd = [&](std::size_t k) { return std::min(end, rangeBegin(k) + rangeSize); };

    std::vector<RangeCount> counts(ranges);
    std::atomic<std::size_t> nextRange{0};
    std::atomic<bool> enough{false};
    std::mutex mutex;
    std::size_t settled = 0;  // ranges before this one are done; guarded by mutex
    LineCount settledCount = 0;
    auto work = [&] {
        std::vector<char> buffer;
        while (!enough.load(std::memory_order_relaxed)) {
            const std::size_t k = nextRange.fetch_add(1);
            if (k >= ranges)
                break;
            CountRange(fd, from, rangeBegin(k), rangeEnd(k), rule, pieceSize, buffer, counts[k]);
            std::lock_guard<std::mutex> lock(mutex);
            counts[k].done = true;
            // Once the ranges done in a row from the start hold the lines wanted (or one
            // failed), the ranges after them are not needed.
            while (settled < ranges && counts[settled].done) {
                const RangeCount& c = counts[settled];
                settledCount += c.count;
                ++settled;
                if (settledCount >= wanted || c.error != 0 || c.shrank) {
                    enough = true;
                    break;
                }
            }
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>(cores, ranges) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();

    // The sums in file order, up to the range holding the line end wanted.
    LineCount before = 0;
    std::vector<char> buffer;
    std::size_t lastWithEnds = ranges;
    for (std::size_t k = 0; k < ranges && counts[k].done; ++k) {
        const RangeCount& c = counts[k];
        if (c.error != 0 || c.shrank) {
            found.error = c.error;
            found.shrank = c.shrank;
            return found;
        }
        if (starts && c.firstAfter >= 0 && before + 1 <= wanted)
            starts->push_back({before + 1, c.firstAfter});
        if (before + c.count >= wanted) {
            found.count = wanted;
            found.after = LocateInRange(fd, from, rangeBegin(k), rangeEnd(k), rule, pieceSize,
                                        wanted - before, buffer, &found.error, &found.shrank);
            return found;
        }
        before += c.count;
        if (c.count > 0)
            lastWithEnds = k;
    }
    found.count = before;
    if (lastWithEnds < ranges) {
        LineCount inLast = counts[lastWithEnds].count;
        found.after = LocateInRange(fd, from, rangeBegin(lastWithEnds), rangeEnd(lastWithEnds),
                                    rule, pieceSize, inLast, buffer, &found.error, &found.shrank);
    }
    return found;
}

}  // namespace quodex
