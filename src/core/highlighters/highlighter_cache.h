#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/clock.h"
#include "common/result.h"

namespace quodex {

inline constexpr std::string_view kHighlighterCacheFileName = "highlighters.cache";
// Between a cache line's patterns and its ".hgl" path: the byte 0xB5.
inline constexpr char kCacheSeparator = '\xB5';

// Whether a cache last written at modified may be used at now: its age in whole days, rounded
// to the nearest (a half to the even number), is at most 1.
bool HighlighterCacheIsFresh(TimePoint modified, TimePoint now);

// The line of one user highlighter: its patterns, the separator, the file's full path.
std::string HighlighterCacheLine(std::string_view patterns, std::string_view path);

// The pattern part of a cache line and its path, when the separator follows the first
// character; false for any other line.
bool SplitHighlighterCacheLine(std::string_view line, std::string_view& patterns,
                               std::string_view& path);

}  // namespace quodex
