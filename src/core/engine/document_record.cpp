#include "engine/document_record.h"

#include <algorithm>

namespace quodex {

TQXFile::TQXFile(UserInteraction& ui, int ringSize) : RingSize(ringSize), ui_(ui) {}

TQXFile::~TQXFile() = default;

void TQXFile::UpdateMaxLineWidth(std::string_view line) {
    LineCount width = static_cast<LineCount>(line.size()) + 15;
    if (width > MaxLineWidth)
        MaxLineWidth = width;
}

void TQXFile::RecalcMaxLineWidth() {
    for (std::size_t i = 0; i < Lines.Count(); ++i)
        UpdateMaxLineWidth(Lines[i]);
}

void TQXFile::NoteWidth(std::size_t longestLine) {
    LineCount width = static_cast<LineCount>(longestLine) + 10;
    if (width > MaxLineWidth)
        MaxLineWidth = width;
}

void TQXFile::AddMark(const TEdtMark& mark) {
    Marks.try_emplace(std::to_string(mark.BookmarkNumber), mark);
}

void TQXFile::DeleteMark(const TEdtMark& mark) {
    Marks.erase(std::to_string(mark.BookmarkNumber));
}

void TQXFile::StoreMarks(const std::vector<TEdtMark>& editorMarks) {
    for (const TEdtMark& mark : editorMarks) {
        auto it = Marks.find(std::to_string(mark.BookmarkNumber));
        if (it == Marks.end())
            continue;
        it->second.Line = mark.Line;
        it->second.Char = mark.Char;
        it->second.ImageIndex = mark.ImageIndex;
        it->second.Visible = mark.Visible;
    }
}

std::vector<TEdtMark> TQXFile::RestoreMarks() const {
    std::vector<TEdtMark> marks;
    for (const auto& [key, mark] : Marks)
        marks.push_back(mark);
    return marks;
}

}  // namespace quodex
