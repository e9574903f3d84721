#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/line_types.h"
#include "search/find_pattern.h"
#include "search/text_line_reader.h"

namespace quodex {

class OutputWriter;

// A found line is shown by its first kHitTextLimit bytes; a longer line's text is cut there and
// ends in kHitTextCut, so a hit in a line of a gigabyte costs no more than any other.
inline constexpr std::size_t kHitTextLimit = 4096;
inline constexpr std::string_view kHitTextCut = "...";

// A line longer than this is not held by the window scan: it streams past, and in replace
// mode is copied from the file.
inline constexpr std::size_t kWindowLineHoldLimit = std::size_t{64} << 10;

// One place found in a file: the 1-based number of the window's first line, and that line's
// text (cut as told above).
using LineHit = std::function<void(LineNumber line, std::string_view text)>;

// Slides a window of the pattern's N lines over the file one line at a time, reporting each
// window that holds the text. With out (replace mode) it also writes the file's new content:
// each matching window becomes one copy of replacement (its line breaks already lineEnd) and
// lineEnd, also when it overlaps a window already replaced; a line that was part of a replaced
// window is never copied; every other line is copied as it was, followed by lineEnd. Lines longer
// than holdLimit are never held (see TextLine). Answers the number of replacements (of windows
// found in find mode). Failures throw FileError.
long long ScanLineWindows(TextLineReader& reader, const FindPattern& pattern, OutputWriter* out,
                          std::string_view replacement, const LineHit& onHit,
                          std::string_view lineEnd, std::size_t holdLimit = kWindowLineHoldLimit);

}  // namespace quodex
