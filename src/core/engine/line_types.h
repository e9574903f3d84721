#pragma once

#include <cstdint>

namespace quodex {

// Line numbers and counts of a file are 64-bit: files with more than 2^31 lines work.
using LineCount = std::int64_t;
// A byte position in a file.
using FileOffset = std::int64_t;

}  // namespace quodex
