#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace quodex {

// A match inside one line: byte offset and length.
struct LineMatch {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t End() const { return start + length; }
    bool operator==(const LineMatch&) const = default;
};

// How a pattern is looked for: as plain text or as a regular expression. An engine is prepared
// once for a pattern and then asked line by line; a match never spans a line break.
class SearchEngine {
  public:
    virtual ~SearchEngine() = default;

    // Prepares the pattern. A regular expression that does not compile is a Failure carrying
    // the engine's message.
    virtual Status Prepare(std::string_view pattern, bool matchCase, bool wholeWord) = 0;
    // The first match in line that starts at or after from; none when the pattern is empty.
    virtual std::optional<LineMatch> FindIn(std::string_view line, std::size_t from) = 0;
    // Appends to out the text that replaces the match FindIn found last in line.
    virtual void Expand(std::string_view line, const LineMatch& match, std::string_view replacement,
                        std::string& out) = 0;
};

}  // namespace quodex
