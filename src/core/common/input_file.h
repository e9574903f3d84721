#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

inline constexpr const char* kNotRegularFileText = ": not a regular file";
// Follows the path in the failure of a file that became shorter than it was when opened.
inline constexpr const char* kFileShrankText =
    ": the file became shorter while it was open, so it was not read any further";

// Opens path for reading, as every input of the program is opened. Only a regular file is
// read: a FIFO or a device would block the reader or never end, so it is refused
// ("<path>: not a regular file"), and so is a folder ("<path>: Is a directory"). The open
// itself never waits for a writer (O_NONBLOCK, cleared once the file is known to be regular).
// Answers the descriptor (close-on-exec) or the failure's text.
Result<int> OpenInputFile(const std::string& path);

}  // namespace quodex
