#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hex/piece_table.h"

namespace quodex {

// One edit as the piece table saw it: at offset, the pieces removed gave way to the pieces
// inserted. Undoing splices removed back in place of inserted; redoing, the other way round.
struct Edit {
    std::uint64_t offset = 0;
    std::vector<Piece> removed;
    std::vector<Piece> inserted;
    std::string description;
};

// The steps to undo and to redo. A new edit drops the steps to redo.
class EditHistory {
  public:
    void Record(Edit edit) {
        undo_.push_back(std::move(edit));
        redo_.clear();
    }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The step Undone() or Redone() will move; only while CanUndo() or CanRedo().
    const Edit& NextUndo() const { return undo_.back(); }
    const Edit& NextRedo() const { return redo_.back(); }
    void Undone() {
        redo_.push_back(std::move(undo_.back()));
        undo_.pop_back();
    }
    void Redone() {
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
    }
    void Clear() {
        undo_.clear();
        redo_.clear();
    }

  private:
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
};

}  // namespace quodex
