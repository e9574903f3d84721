/*
 * Judges the age of the cache file and joins or splits its lines.
 */
#include "highlighters/highlighter_cache.h"

#include <cmath>

namespace quodex {

bool HighlighterCacheIsFresh(TimePoint modified, TimePoint now) {
    // An age of 36 hours is 1.5 days and rounds to 2, so a cache stays fresh for just under that
    // long.
    const double days = std::chrono::duration<double>(now - modified).count() / 86400.0;
    // Rounds a half to the even number.
    return std::nearbyint(days) <= 1.0;
}

std::string HighlighterCacheLine(std::string_view patterns, std::string_view path) {
    std::string line(patterns);
    line += kCacheSeparator;
    line += path;
    return line;
}

bool SplitHighlighterCacheLine(std::string_view line, std::string_view& patterns,
                               std::string_view& path) {
    if (line.size() < 2)
        return false;
    // Searching from index 1 keeps the pattern part from being empty.
    auto at = line.find(kCacheSeparator, 1);
    if (at == std::string_view::npos)
        return false;
    patterns = line.substr(0, at);
    path = line.substr(at + 1);
    return true;
}

}  // namespace quodex
