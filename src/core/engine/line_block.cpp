/*
 * Fills and edits a block while keeping its two members in step: the byte buffer, where each line
 * carries its line end, and the offsets where lines start. Append is the one place that adds a
 * line; the other methods cut their text and go through it.
 */
#include "engine/line_block.h"

#include <algorithm>

#include "lines/line_models.h"

namespace quodex {

void LineBlock::Append(std::string_view line) {
    starts_.push_back(text_.size());
    text_.append(line);
    text_.append(EndBytes());
}

void LineBlock::Assign(std::string_view text) {
    Clear();
    ForEachLine(text, [this](std::string_view line) { Append(line); });
}

void LineBlock::AssignJoined(std::string_view text) {
    Clear();
    ForEachJoinedLine(text, [this](std::string_view line) { Append(line); });
}

void LineBlock::Set(std::size_t i, std::string_view text) {
    // Built completely before text_ changes, so text may be a view of a line in this block.
    LineBlock replacement;
    replacement.SetLineEnds(ends_);
    ForEachLine(text, [&](std::string_view line) { replacement.Append(line); });
    if (replacement.Empty())
        replacement.Append("");

    std::size_t begin = starts_[i];
    std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(replacement.text_.size()) -
                           static_cast<std::ptrdiff_t>(end - begin);
    text_.replace(begin, end - begin, replacement.text_.view());
    for (std::size_t k = i + 1; k < starts_.size(); ++k)
        starts_[k] += delta;
    for (std::size_t& s : replacement.starts_)
        s += begin;
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(i));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(i), replacement.starts_.begin(),
                   replacement.starts_.end());
}

std::size_t LineBlock::LongestLine() const {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i)
        longest = std::max(longest, Line(i).size());
    return longest;
}

}  // namespace quodex
