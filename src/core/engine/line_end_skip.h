#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/line_ends.h"

namespace quodex {

// Counts up to *lines line ends of rule in [p, end) without looking at lines one by one; reads
// nothing at or past end and leaves the last 64 bytes or so for the caller. Answers the position
// right after the last line end found (p when none) and leaves in *lines how many were found.
// Vectorised for the processor it runs on.
const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines);

// Finds the line ends of a regular stretch starting at p, a line start: bytes already in the
// output form of the line ends (with CrLf, CR and LF only as CR LF pairs; with Lf, no CR at
// all). Writes the offset from p just past each line end to ends[], at most maxEnds; stops
// early before anything else, and leaves the last 64 bytes or so for the caller. Answers the
// number written.
std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds);

}  // namespace quodex
