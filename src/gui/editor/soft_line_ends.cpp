/*
 * Keeps a sorted list of the editor lines that continue a longer document line, and converts
 * between the two numberings by binary search in it. Edits shift the entries behind them. A
 * deletion also records which entries it took, and the undo or redo that reinserts the text pops
 * that record, so edits must be reported in the order they happen.
 */
#include "editor/soft_line_ends.h"

#include <algorithm>

namespace quodex::gui {

void SoftLineEnds::Start(std::vector<LineCount> lines) {
    lines_ = std::move(lines);
    undo_.clear();
    redo_.clear();
    following_ = true;
}

void SoftLineEnds::Stop() {
    lines_.clear();
    undo_.clear();
    redo_.clear();
    following_ = false;
}

void SoftLineEnds::Inserted(LineCount line, LineCount count, Origin origin) {
    if (!following_ || count <= 0)
        return;
    // An entry equal to line stays put, as that line still starts where it did.
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), line);
    for (auto it = after; it != lines_.end(); ++it)
        *it += count;
    std::vector<Taken>& side = origin == Origin::Undo ? undo_ : redo_;
    if (origin == Origin::User) {
        redo_.clear();
        return;
    }
    // The text an undo or redo puts back is the text a deletion took, in reverse order.
    if (side.empty() || side.back().count != count)
        return;
    std::vector<LineCount> restored;
    for (LineCount offset : side.back().softOffsets)
        restored.push_back(line + offset);
    side.pop_back();
    // The shift above left line+1 to line+count free, so the restored entries fit here in order.
    lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), line), restored.begin(),
                  restored.end());
}

void SoftLineEnds::Deleted(LineCount line, LineCount count, Origin origin) {
    if (!following_ || count <= 0)
        return;
    const auto first = std::upper_bound(lines_.begin(), lines_.end(), line);
    const auto last = std::upper_bound(first, lines_.end(), line + count);
    Taken taken{count, {}};
    for (auto it = first; it != last; ++it)
        taken.softOffsets.push_back(*it - line);
    for (auto it = last; it != lines_.end(); ++it)
        *it -= count;
    lines_.erase(first, last);
    if (origin == Origin::Undo) {
        redo_.push_back(std::move(taken));
    } else {
        if (origin == Origin::User)
            redo_.clear();
        undo_.push_back(std::move(taken));
    }
}

// Shifts no later entries: Inserted must already have counted the new line end.
void SoftLineEnds::MakeSoft(LineCount editorLine) {
    following_ = true;
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), editorLine);
    if (at == lines_.end() || *at != editorLine)
        lines_.insert(at, editorLine);
}

bool SoftLineEnds::IsSoft(LineCount editorLine) const {
    return std::binary_search(lines_.begin(), lines_.end(), editorLine);
}

LineCount SoftLineEnds::LineOf(LineCount editorLine) const {
    const auto upTo = std::upper_bound(lines_.begin(), lines_.end(), editorLine) - lines_.begin();
    return editorLine - static_cast<LineCount>(upTo);
}

LineCount SoftLineEnds::FirstEditorLine(LineCount line) const {
    // lines_[j] - j is how many document lines start before soft line j: the soft lines before
    // line's first piece are those where that is at most line.
    std::size_t lo = 0, hi = lines_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (lines_[mid] - static_cast<LineCount>(mid) <= line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return line + static_cast<LineCount>(lo);
}

// The second position is one past the last match; the two are equal when there is none.
std::pair<std::size_t, std::size_t> SoftLineEnds::Within(LineCount from, LineCount to) const {
    const auto first = std::lower_bound(lines_.begin(), lines_.end(), from);
    const auto last = std::upper_bound(first, lines_.end(), to);
    return {static_cast<std::size_t>(first - lines_.begin()),
            static_cast<std::size_t>(last - lines_.begin())};
}

}  // namespace quodex::gui
