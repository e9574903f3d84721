#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// Calls line(view) for every line of text as the editor's text tools cut it: CR LF, a lone LF
// and a lone CR each end a line, and a line break at the very end does not start another line.
// The next CR and the next LF are each looked up once with memchr, so mixed line ends cost no
// more than one pass.
template <typename LineFn>
void ForEachLine(std::string_view text, LineFn&& line) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto find = [end](const char* from, char byte) {
        const void* hit = std::memchr(from, byte, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* cr = find(p, '\r');
    const char* lf = find(p, '\n');
    while (p < end) {
        if (cr < p)
            cr = find(p, '\r');
        if (lf < p)
            lf = find(p, '\n');
        const char* cut = std::min(cr, lf);
        line(std::string_view(p, static_cast<std::size_t>(cut - p)));
        if (cut == end)
            break;
        p = cut + ((*cut == '\r' && cut + 1 < end && cut[1] == '\n') ? 2 : 1);
    }
}

// The lines of text as ForEachLine cuts them: "" gives no lines, "\r\n" one empty line,
// "a\nb\r" two.
std::vector<std::string> CutLines(std::string_view text);

}  // namespace quodex
