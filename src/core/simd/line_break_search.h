#pragma once

namespace quodex {

// The first CR or LF byte in [p, end), or end when there is none. Vectorised: the reader
// calls this once per line, never once per byte.
const char* FindLineBreak(const char* p, const char* end);

}  // namespace quodex
