#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// A text with each line break (CR LF, lone LF or lone CR) written as CR LF.
std::string WithCrLfBreaks(std::string_view text);

// The find text of a search in files, seen as lines. Lines of a file hold no CR or LF, and a
// window of lines is searched as its lines each followed by CR LF, so the text occurs in a
// window exactly when its first line ends the window's first line, its middle lines equal the
// window's middle lines, and its last line begins (or, with a final line break, is) the
// window's last line; a one-line text may stand anywhere in its line. The scanners test that
// shape instead of joining every window.
class FindPattern {
  public:
    explicit FindPattern(std::string_view findText);

    // An empty find text matches nothing.
    bool Empty() const { return empty_; }
    // N, the lines a window holds: a final line break makes no extra line; at least 1.
    std::size_t LineCount() const { return lines_.size(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool EndsWithLineBreak() const { return endsWithBreak_; }

    // Whether the text occurs in the window of count lines given by line(k), 0 <= k < count.
    template <typename LineAt>
    bool MatchesWindow(std::size_t count, const LineAt& line) const;

  private:
    static bool Contains(std::string_view haystack, std::string_view needle) {
        return haystack.find(needle) != std::string_view::npos;
    }
    static bool EndsWith(std::string_view s, std::string_view tail) {
        return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
    }
    static bool StartsWith(std::string_view s, std::string_view head) {
        return s.substr(0, head.size()) == head;
    }

    std::vector<std::string> lines_;
    bool endsWithBreak_ = false;
    bool empty_ = true;
};

template <typename LineAt>
bool FindPattern::MatchesWindow(std::size_t count, const LineAt& line) const {
    const std::size_t n = lines_.size();
    if (empty_ || count < n)
        return false;
    if (n == 1) {
        const std::string_view first = line(0);
        return endsWithBreak_ ? EndsWith(first, lines_[0]) : Contains(first, lines_[0]);
    }
    if (!EndsWith(line(0), lines_[0]))
        return false;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (std::string_view(line(k)) != lines_[k])
            return false;
    }
    const std::string_view last = line(n - 1);
    return endsWithBreak_ ? last == lines_[n - 1] : StartsWith(last, lines_[n - 1]);
}

}  // namespace quodex
