#pragma once

#include <functional>
#include <string>

#include "common/output_writer.h"

namespace quodex {

// The one way the program replaces a file: the new content is written completely to a file in
// the target's folder, flushed to disk, given the target's mode bits, and renamed over the
// target. The target is therefore either the old file or the new one, never half of each.
// A symbolic link as target is followed: the file it names is replaced, the link stays.
// A target that exists but may not be written is refused, as writing it in place would be.
// Failures throw FileError with the system's text and the path; the target is then unchanged.
class FileReplacer {
  public:
    // Replaces target with what write puts into the writer.
    static void Replace(const std::string& target, const std::function<void(OutputWriter&)>& write);

    // Puts the complete file source in place of target. On the same file system source is
    // renamed; otherwise it is copied beside the target first and removed after the rename.
    // On failure source stays where it is.
    static void MoveInto(const std::string& source, const std::string& target);
};

}  // namespace quodex
