#pragma once

#include <functional>
#include <string>

#include "common/output_writer.h"
#include "common/result.h"

namespace quodex {

// Follows the failure of a copy into a file with several names, before the path of the file
// that holds the new content.
inline constexpr const char* kNewContentKeptText = "\n\nThe new content is kept in ";

// The one way the program replaces a file: the new content is written completely to a new file
// of its own in the target's folder, flushed to disk, given the target's mode bits (and owner
// and group where the system allows), and renamed over the target. The target is therefore
// either the old file or the new one, never half of each.
// A target with more than one hard link is instead overwritten in place from the finished
// file, so that all its names keep the new content; if that copy fails, the finished file stays
// and the failure names it.
// A symbolic link as target is followed: the file it names is replaced, the link stays.
// A target that exists but may not be written is refused, as writing it in place would be.
// A failure answers the system's text with the target's path (SystemErrorText); the target is
// then as it was.
class FileReplacer {
  public:
    // Replaces target with what write puts into the writer. write reports its own failures by
    // throwing FileError (as the writer does): they end the replacement and are answered.
    static Status Replace(const std::string& target,
                          const std::function<void(OutputWriter&)>& write);

    // Puts the complete file source in place of target. On the same file system source is
    // renamed; otherwise it is copied beside the target first and removed after the rename.
    // A target with other hard links is overwritten in place. On failure source stays where
    // it is.
    static Status MoveInto(const std::string& source, const std::string& target);

  private:
    static void ReplaceOrThrow(const std::string& target,
                               const std::function<void(OutputWriter&)>& write);
    static void MoveIntoOrThrow(const std::string& source, const std::string& target);
};

}  // namespace quodex
