#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// A text with each line break (CR LF, lone LF or lone CR) written as lineEnd.
std::string WithLineBreaks(std::string_view text, std::string_view lineEnd);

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

  private:
    std::vector<std::string> lines_;
    bool endsWithBreak_ = false;
    bool empty_ = true;
};

}  // namespace quodex
