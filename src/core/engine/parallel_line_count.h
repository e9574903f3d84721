#pragma once

#include <cstddef>
#include <vector>

#include "engine/line_types.h"
#include "lines/line_ends.h"

namespace quodex {

// One read() stream of the page cache runs at the speed of a single core copying memory, so a
// count of line ends that must be as fast as the file can be read splits the file into ranges of
// a few megabytes, reads and counts them on every core at once (each range needs only the byte
// before and the byte after it), and sums the counts in file order.
struct LineEndsFound {
    LineCount count = 0;  // line ends found, at most the number wanted
    // Just past the last line end counted (the wanted one when count reached it), where the next
    // line begins; -1 when none was found.
    FileOffset after = -1;
    int error = 0;        // errno of a failed read
    bool shrank = false;  // the file ended before the end of the stretch: it was cut short
};

// A line start learnt on the way: the line at offset follows endsBefore line ends of the stretch.
struct LearntLineStart {
    LineCount endsBefore;
    FileOffset offset;
};

// How a stretch is cut: ranges handed to the cores, each read in pieces.
struct ParallelCountShape {
    FileOffset rangeSize = FileOffset{4} << 20;
    std::size_t pieceSize = std::size_t{256} << 10;
};

// Counts up to `wanted` line ends of rule in [from, end) of the open file fd, from being a line
// start; reads with pread, so the file's position is left alone. starts (when given) receives one
// line start per range counted, in file order. With a single core the ranges are counted one
// after the other.
LineEndsFound FindLineEndsInParallel(int fd, FileOffset from, FileOffset end, LineCount wanted,
                                     LineRule rule, std::vector<LearntLineStart>* starts,
                                     ParallelCountShape shape = {});

// Below this many bytes a stretch is not worth the threads.
inline constexpr FileOffset kParallelCountMinimum = FileOffset{16} << 20;

}  // namespace quodex
