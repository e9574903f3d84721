#include "search/long_lines.h"

#include "common/decimal.h"

namespace quodex {

namespace {

// Characters of a UTF-8 line: every byte that does not continue a character starts one, so a
// stray byte counts as one character, as the editor shows it.
long long CharacterCount(std::string_view line, bool utf8) {
    if (!utf8)
        return static_cast<long long>(line.size());
    long long n = 0;
    for (unsigned char c : line)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

long long ParseLongLineThreshold(std::string_view text) {
    std::optional<std::int64_t> value = ParseDecimal(text);
    return value ? *value : 0;
}

std::optional<LineCount> FindLongLine(const SearchableText& text, LineCount from,
                                      long long threshold, bool utf8) {
    for (LineCount line = from < 0 ? 0 : from; line < text.LineTotal(); ++line) {
        std::string_view s = text.Line(line);
        // A line is long as soon as its bytes say so without counting characters.
        if (static_cast<long long>(s.size()) <= threshold)
            continue;
        if (CharacterCount(s, utf8) > threshold)
            return line;
    }
    return std::nullopt;
}

}  // namespace quodex
