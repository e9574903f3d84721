#pragma once

#include <cstdint>
#include <limits>

namespace quodex {

// Line numbers and counts of a file are 64-bit: files with more than 2^31 lines work.
using LineCount = std::int64_t;
// A byte position in a file.
using FileOffset = std::int64_t;

// a + b for a non-negative b, held at the largest line number instead of wrapping round: a
// range that runs past every possible line still runs past the end of any file.
inline LineCount SaturatingAdd(LineCount a, LineCount b) {
    return a > std::numeric_limits<LineCount>::max() - b ? std::numeric_limits<LineCount>::max()
                                                         : a + b;
}

}  // namespace quodex
