#pragma once

#include <vector>

#include "engine/line_types.h"

namespace quodex::gui {

// Which editor lines continue the line before them after a soft line end: one the editor shows
// between two pieces of a line too long to lay out, which is not in the document.
//
// The set follows the editor's text. An insertion shifts the lines after it and adds none (what
// is typed is the user's); a deletion drops the soft ends it took and shifts the rest. Undo and
// redo bring back exactly what they reinsert: every deletion that took line ends keeps which of
// them were soft, on an undo side and a redo side that mirror the editor's own history.
class SoftLineEnds {
  public:
    enum class Origin { User, Undo, Redo };

    // lines: the editor lines that start after a soft line end, ascending. An empty list still
    // follows edits (it may gain soft ends back by an undo); Stop ends that.
    void Start(std::vector<LineCount> lines);
    void Stop();
    bool Following() const { return following_; }
    bool Empty() const { return lines_.empty(); }
    const std::vector<LineCount>& Lines() const { return lines_; }

    // An edit starting on editor line `line` that added (or removed) count line ends.
    void Inserted(LineCount line, LineCount count, Origin origin);
    void Deleted(LineCount line, LineCount count, Origin origin);
    // Makes the line end before editorLine a soft one (it was just inserted there). Starts
    // following when it was not.
    void MakeSoft(LineCount editorLine);

    bool IsSoft(LineCount editorLine) const;
    // The document's line (0-based, within the editor's text) that editorLine shows part of.
    LineCount LineOf(LineCount editorLine) const;
    // The editor line showing the first piece of document line `line`.
    LineCount FirstEditorLine(LineCount line) const;
    // The soft lines in from..to, as positions in Lines().
    std::pair<std::size_t, std::size_t> Within(LineCount from, LineCount to) const;

  private:
    struct Taken {
        LineCount count = 0;                 // line ends the deletion took
        std::vector<LineCount> softOffsets;  // which of them, counted from 1, were soft
    };
    std::vector<LineCount> lines_;
    std::vector<Taken> undo_;
    std::vector<Taken> redo_;
    bool following_ = false;
};

}  // namespace quodex::gui
