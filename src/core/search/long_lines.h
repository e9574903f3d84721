#pragma once

#include <optional>
#include <string_view>

#include "engine/line_types.h"
#include "search/search_replace.h"

namespace quodex {

// The threshold typed into the long-lines box: a whole number, 0 for anything else.
long long ParseLongLineThreshold(std::string_view text);

// The first line from `from` on (included) whose length in characters is greater than
// threshold; characters are UTF-8 characters when utf8, bytes otherwise (a tab is one).
std::optional<LineCount> FindLongLine(const SearchableText& text, LineCount from,
                                      long long threshold, bool utf8);

}  // namespace quodex
