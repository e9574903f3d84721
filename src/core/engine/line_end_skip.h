#pragma once

#include <cstdint>

namespace quodex {

// Counts up to *lines line ends in [p, end) without looking at lines one by one (a line end is
// CR LF, or with crOnly any CR); reads nothing at or past end and leaves the last 64 bytes or
// so for the caller. Answers the position right after the last line end found (p when none) and
// leaves in *lines how many were found. Vectorised for the processor it runs on.
const char* SkipLineEnds(const char* p, const char* end, bool crOnly, std::int64_t* lines);

}  // namespace quodex
