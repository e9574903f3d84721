#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// Reads a whole file as bytes. The failure carries the system's text and the path.
Result<std::string> ReadWholeFile(const std::string& path);

// Puts bytes in place of the file at path, so that the file is never seen half-written: the
// bytes go to a temporary file beside it, which is flushed to disk and renamed over the target
// (keeping the target's mode bits; a symbolic link keeps pointing at the replaced file).
// A target that exists but may not be written is refused, as the file system would refuse
// writing it in place. The failure carries the system's text and the path.
Status ReplaceFileContents(const std::string& path, std::string_view bytes);

// The lines of a text, with CR LF or LF line ends removed; a final line end does not start
// another line, so "" and "a\r\n" give no and one line.
std::vector<std::string> SplitTextLines(std::string_view text);

// Lines each followed by CR LF, the line end of every text file the program writes.
std::string JoinCrLfLines(const std::vector<std::string>& lines);

}  // namespace quodex
