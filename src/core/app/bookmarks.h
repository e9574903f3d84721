#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace quodex {

// One numbered bookmark (0 to 9). The editor's own marks use the same shape.
struct TEdtMark {
    std::int64_t Line = 0;  // editor line
    int Char = 0;           // column
    int ImageIndex = 0;
    int BookmarkNumber = 0;
    bool Visible = false;

    bool operator==(const TEdtMark&) const = default;
};

// The numbered bookmarks of one document, kept while its tab is not shown: at most one per
// number.
class Bookmarks {
  public:
    // Adds mark unless its number is taken: the one stored stays.
    void AddMark(const TEdtMark& mark) { marks_.try_emplace(mark.BookmarkNumber, mark); }
    void DeleteMark(const TEdtMark& mark) { marks_.erase(mark.BookmarkNumber); }
    // Takes the places the editor moved the stored marks to (after edits); marks the editor has
    // that are not stored are not added.
    void StoreMarks(const std::vector<TEdtMark>& editorMarks);
    // The marks the editor is to show, after clearing its own, by number.
    std::vector<TEdtMark> RestoreMarks() const;
    std::size_t Count() const { return marks_.size(); }

  private:
    std::map<int, TEdtMark> marks_;
};

}  // namespace quodex
