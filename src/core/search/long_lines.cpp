#include "search/long_lines.h"

#include "common/decimal.h"
#include "common/utf8_bytes.h"

namespace quodex {

namespace {

// Characters of a line: UTF-8 characters as the editor shows them, or bytes.
long long CharacterCount(std::string_view line, bool utf8) {
    return static_cast<long long>(utf8 ? Utf8CharacterCount(line) : line.size());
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
