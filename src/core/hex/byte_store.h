#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "hex/edit_history.h"
#include "hex/page_cache.h"
#include "hex/piece_table.h"

namespace quodex {

class OutputWriter;

struct ByteStoreOptions {
    // Pages of the file kept in memory, 64 KiB each.
    std::size_t cachedPages = 8;
    // Tests give a tiny count to cross the piece table's block boundaries.
    std::size_t piecesPerBlock = PieceTable::kDefaultBlockPieces;
};

// A run of bytes of the data.
struct ByteSpan {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;

    bool operator==(const ByteSpan&) const = default;
};

// Told the bytes done so far and the total of a long operation; answers false to cancel it.
using ByteProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

enum class SaveOutcome { Saved, Cancelled };

// The data of the hex window: a file of any size, bytes in memory, or nothing yet, edited as
// bytes with memory bounded by the edits, never by the file. The file is read through a few
// cached pages and never written: edits are pieces over it and over the bytes they added, until
// a save streams the pieces into a new file that replaces the target.
// Offsets are 64-bit throughout. One thread at a time.
class ByteStore {
  public:
    // New data: empty, no file.
    explicit ByteStore(ByteStoreOptions options = {});
    // Bytes in memory (a block of text shown as bytes), no file.
    static ByteStore FromBytes(std::vector<std::uint8_t> bytes, ByteStoreOptions options = {});
    // The file at path, kept open while the store lives.
    static Result<ByteStore> Open(const std::string& path, ByteStoreOptions options = {});

    ByteStore(ByteStore&&) noexcept;
    ByteStore& operator=(ByteStore&&) noexcept;
    ~ByteStore();

    // The file opened or last saved to; empty for data that was never a file.
    const std::string& Path() const { return path_; }
    std::uint64_t Size() const { return pieces_.Size(); }

    // The bytes [offset, offset + count), fewer where the data ends first.
    Result<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t count) const;
    // Fills out with the bytes from offset, which must all be in the data.
    Status ReadInto(std::uint64_t offset, std::span<std::uint8_t> out) const;

    // Each edit is one step of undo, described (for the menu) by description. An edit that
    // changes nothing is no step. Ranges must lie in the data; an offset may be Size().
    // The count bytes at offset give way to bytes.
    Status Replace(std::uint64_t offset, std::uint64_t count, std::span<const std::uint8_t> bytes,
                   std::string description = {});
    // Bytes past the end of the data lengthen it.
    Status Overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                     std::string description = {});
    Status Insert(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                  std::string description = {});
    Status Delete(std::uint64_t offset, std::uint64_t count, std::string description = {});

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Only while CanUndo() or CanRedo().
    const std::string& UndoDescription() const { return history_.NextUndo().description; }
    const std::string& RedoDescription() const { return history_.NextRedo().description; }
    // Each answers where the bytes the step brought back now are (to select them), or nothing
    // when there was no step.
    std::optional<ByteSpan> Undo();
    std::optional<ByteSpan> Redo();

    // The data differs from the file as opened or last saved. The history starts at the open
    // or the save, so this is whether there is a step to undo.
    bool Modified() const { return CanUndo(); }
    // Bytes that edits put in since the open or the last save (typed, inserted, pasted; also
    // a byte overwritten with its own value). Bytes of the file only moved by an edit are not
    // changed. Cheap for a window's rows: one walk over the pieces of the range.
    std::vector<ByteSpan> ChangedSpans(std::uint64_t offset, std::uint64_t count) const;
    bool IsChanged(std::uint64_t offset) const { return !ChangedSpans(offset, 1).empty(); }

    // Writes the data to path (the file opened included) the one safe way: a new file beside it,
    // flushed, given the old one's mode, renamed over it. Unchanged runs of the file are copied
    // inside the kernel, so a huge file with one byte changed never passes through memory.
    // progress hears of every few megabytes written; cancelled, or failed, the target and its
    // folder are as they were and the store is unchanged.
    // Saved, the store reads the saved file as its original: one piece, nothing changed, not
    // modified, and a new history. Undo does not reach back past a save: its steps would keep the
    // replaced file's blocks alive on disk, through the open descriptor, as long as the window.
    Result<SaveOutcome> SaveAs(const std::string& path, const ByteProgress& progress = {});
    // Writes the data to path the same safe way, and goes on reading what it read: a copy for
    // another program (Run File), not a save.
    Result<SaveOutcome> WriteCopy(const std::string& path, const ByteProgress& progress = {}) const;

  private:
    ByteStore(ByteStoreOptions options, std::uint64_t originalSize);
    Status Apply(std::uint64_t offset, std::uint64_t count, std::span<const std::uint8_t> bytes,
                 std::string description);
    void WriteTo(OutputWriter& out, std::uint64_t total, const ByteProgress& progress,
                 bool& cancelled) const;
    void Adopt(const std::string& path);

    ByteStoreOptions options_;
    std::string path_;
    // Reading fills the cache, so a const read still changes it.
    std::unique_ptr<PageCache> file_;
    std::vector<std::uint8_t> memory_;  // the original when it is not a file
    std::vector<std::uint8_t> added_;
    PieceTable pieces_;
    EditHistory history_;
};

}  // namespace quodex
