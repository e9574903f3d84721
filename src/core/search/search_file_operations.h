#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

// The steps of putting a rewritten file in place that can fail. The real ones act on the file
// system; tests override one to fail on demand, as no permission trick fails for root. Each
// failure carries the system's text and the path.
class SearchFileOperations {
  public:
    virtual ~SearchFileOperations() = default;

    // Copies source to target, overwriting target.
    virtual Status CopyFile(const std::string& source, const std::string& target);
    // Renames the complete file source over target, which keeps its mode bits.
    virtual Status MoveInto(const std::string& source, const std::string& target);
    // Renames from to to.
    virtual Status Rename(const std::string& from, const std::string& to);
};

}  // namespace quodex
