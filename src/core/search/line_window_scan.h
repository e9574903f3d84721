#pragma once

#include <functional>
#include <string_view>

#include "search/find_pattern.h"
#include "search/text_line_reader.h"

namespace quodex {

class OutputWriter;

// One place found in a file: the 1-based number of the window's first line, and that line.
using LineHit = std::function<void(long long line, std::string_view text)>;

// Slides a window of the pattern's N lines over the file one line at a time, reporting each
// window that holds the text. With out (replace mode) it also writes the file's new content:
// each matching window becomes one copy of replacement (its line breaks already CR LF) and
// CR LF, also when it overlaps a window already replaced; a line that was part of a replaced
// window is never copied; every other line is copied as it was, followed by CR LF. Answers the
// number of replacements (of windows found in find mode). Failures throw FileError.
long long ScanLineWindows(TextLineReader& reader, const FindPattern& pattern, OutputWriter* out,
                          std::string_view replacement, const LineHit& onHit);

}  // namespace quodex
