#include "search/find_pattern.h"

namespace quodex {

std::string WithLineBreaks(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += lineEnd;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

FindPattern::FindPattern(std::string_view findText) : empty_(findText.empty()) {
    std::string line;
    for (std::size_t i = 0; i < findText.size(); ++i) {
        const char c = findText[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < findText.size() && findText[i + 1] == '\n')
            ++i;
        lines_.push_back(std::move(line));
        line.clear();
    }
    endsWithBreak_ = !findText.empty() && (findText.back() == '\r' || findText.back() == '\n');
    if (!endsWithBreak_)
        lines_.push_back(std::move(line));
}

}  // namespace quodex
