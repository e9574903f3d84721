#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace quodex {

// The k-th name tried for a file of the program's own beside name: prefix + name first, then
// prefix + "0" + name, prefix + "1" + name, ...; a name that is taken is never reused.
std::string VariantName(std::string_view prefix, std::string_view name, long k);

// The steps of putting a rewritten file in place that can fail. The real ones act on the file
// system; tests override one to fail on demand, as no permission trick fails for root. Each
// failure carries the system's text and the path. None of them writes through a symbolic link:
// a link named as a target is itself replaced, and the file it names is left alone.
class SearchFileOperations {
  public:
    virtual ~SearchFileOperations() = default;

    // Copies source to target, replacing target: through a new file beside target, renamed over
    // it. The copy gets source's mode bits.
    virtual Status CopyFile(const std::string& source, const std::string& target);
    // Renames the complete file source, which lies beside target, over target, a regular file
    // whose mode bits it takes.
    virtual Status MoveInto(const std::string& source, const std::string& target);
    // Renames from to to, which must not exist: an existing to is never replaced.
    virtual Status Rename(const std::string& from, const std::string& to);
};

}  // namespace quodex
