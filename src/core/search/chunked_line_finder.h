#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "search/line_window_scan.h"

namespace quodex {

// Reports, in order, each line of the open file fd that holds needle (one or more bytes, no CR
// or LF), once per line, as the one-line window scan would, but without splitting the file
// into lines: big chunks are searched for the needle, and line ends are only counted up to a
// hit, for its number. With atLineEnd the needle must end its line. A hit may straddle chunks,
// and a line may be longer than a chunk: memory is the chunk plus the text shown of a line
// (kHitTextLimit bytes, see LineHit).
// Answers the number of lines reported. Read failures throw FileError naming path.
long long FindLinesInChunks(int fd, const std::string& path, std::string_view needle,
                            bool atLineEnd, const LineHit& onHit,
                            std::size_t chunkSize = std::size_t{256} << 10);

}  // namespace quodex
