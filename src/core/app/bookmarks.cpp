/*
 * Matches the editor's marks with the stored ones by number: StoreMarks updates stored marks in
 * place, and RestoreMarks copies them out in ascending order.
 */
#include "app/bookmarks.h"

namespace quodex {

void Bookmarks::StoreMarks(const std::vector<TEdtMark>& editorMarks) {
    for (const TEdtMark& mark : editorMarks) {
        auto it = marks_.find(mark.BookmarkNumber);
        if (it == marks_.end())
            continue;
        // BookmarkNumber is not copied, as it is already the key.
        it->second.Line = mark.Line;
        it->second.Char = mark.Char;
        it->second.ImageIndex = mark.ImageIndex;
        it->second.Visible = mark.Visible;
    }
}

std::vector<TEdtMark> Bookmarks::RestoreMarks() const {
    std::vector<TEdtMark> marks;
    for (const auto& [number, mark] : marks_)
        marks.push_back(mark);
    return marks;
}

}  // namespace quodex
