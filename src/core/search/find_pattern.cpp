/*
 * Cuts text into lines, either to join them again with one chosen line end or to keep them as the
 * lines of a find pattern.
 */
#include "search/find_pattern.h"

#include "lines/line_models.h"

namespace quodex {

std::string WithLineBreaks(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const LineCut cut = CutTextLine(p, end);
        out.append(p, cut.textEnd);
        // Text that runs to the end had no break after it, so "a" gains none.
        if (cut.textEnd != end)
            out += lineEnd;
        p = cut.next;
    }
    return out;
}

FindPattern::FindPattern(std::string_view findText)
    : lines_(CutLines(findText)),
      endsWithBreak_(HasFinalLineBreak(findText)),
      empty_(findText.empty()) {
    // An empty find text is still one (empty) line.
    if (lines_.empty())
        lines_.emplace_back();
}

}  // namespace quodex
