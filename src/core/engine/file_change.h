#pragma once

#include <optional>
#include <string>

#include "engine/checkpoints.h"
#include "engine/line_types.h"

namespace quodex {

// What became of a file since it was opened.
enum class FileChange {
    None,     // the same file, untouched
    Grew,     // the same file, longer, the end it had still there: a log being written
    Changed,  // replaced, truncated or rewritten
    Gone,     // deleted or moved away
};

// The last bytes a file had when it was opened, to tell a file that only grew from one
// rewritten at a larger size.
struct FileTail {
    FileOffset offset = 0;
    std::string bytes;
};

// Reads up to `most` bytes before the end the file had (opened.size); empty when the file is
// not the one opened any more.
FileTail ReadFileTail(const std::string& path, const FileIdentity& opened, std::size_t most = 4096);

// Reads bytes.size() bytes of fd at offset; false when the file ends first or a read fails.
bool ReadBytesAt(int fd, FileOffset offset, std::string& bytes);

// The identity of the file at path now; none when there is no file there.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

// Compares path as it is now with what was opened: one stat, and for a larger file of the same
// inode a read of the tail's bytes.
FileChange CheckFileChange(const std::string& path, const FileIdentity& opened,
                           const FileTail& tail);

}  // namespace quodex
