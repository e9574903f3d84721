#pragma once

#include <cstddef>
#include <cstdint>

namespace quodex {

// Counts up to *lines line ends in [p, end) without looking at lines one by one (a line end is
// CR LF, or with crOnly any CR); reads nothing at or past end and leaves the last 64 bytes or
// so for the caller. Answers the position right after the last line end found (p when none) and
// leaves in *lines how many were found. Vectorised for the processor it runs on.
const char* SkipLineEnds(const char* p, const char* end, bool crOnly, std::int64_t* lines);

// Finds the line ends of a regular stretch starting at p, a line start: bytes in which CR and
// LF appear only as CR LF pairs, already in output form. Writes the offset from p just past each
// CR LF to ends[], at most maxEnds; stops early before any lone CR or LF, and leaves the last 64
// bytes or so for the caller. Answers the number written.
std::size_t RegularLineEnds(const char* p, const char* end, std::uint32_t* ends,
                            std::size_t maxEnds);

}  // namespace quodex
