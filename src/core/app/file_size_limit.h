#pragma once

namespace quodex {

// Under a file-size limit (ulimit -f) a write past it raises SIGXFSZ, which ends the program:
// every open document and a half-written output with it. Ignored, the write fails with EFBIG
// instead and takes the path of any other write failure (reported, file untouched, nothing
// left behind). Called once at start by each program.
void LetFileSizeLimitFailWrites();

}  // namespace quodex
