/*
 * Presents editable data as a sequence of pieces, each a range of the original bytes (a file or
 * memory) or of added_, the buffer of inserted bytes. Edits leave the original alone: Apply
 * appends to added_, splices the piece table and records the pieces taken out and put in, which is
 * what Undo and Redo swap back. Reading and saving walk the pieces in order. After a successful
 * SaveAs the store moves onto the new file and starts with an empty history.
 */
#include "hex/byte_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/background_release.h"
#include "common/file_error.h"
#include "common/file_replacer.h"
#include "common/output_writer.h"

namespace quodex {

namespace {

// Progress is told, and Cancel seen, after about this many bytes written: often enough for a
// window (a few times a second), seldom enough that a kernel copy is not cut into crumbs: on
// ext4, 4 GiB copied in 32 MiB calls took 3 to 6 s, in 256 MiB calls 1.5 to 1.9 s.
constexpr std::uint64_t kSaveStep = std::uint64_t{256} << 20;

// The end is capped instead of wrapping: offset 10 with the largest count would otherwise be shown
// as ending at 9.
Failure OutsideTheData(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    const std::uint64_t end = count > UINT64_MAX - offset ? UINT64_MAX : offset + count;
    return Failure{"Bytes " + std::to_string(offset) + " to " + std::to_string(end) +
                   " are not all in the data (" + std::to_string(size) + " bytes)."};
}

// Subtracts rather than adds, so a huge count cannot overflow. An empty range at the very end is
// within: for size 10, offset 10 passes with count 0 and fails with count 1.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    return offset <= size && count <= size - offset;
}

}  // namespace

ByteStore::ByteStore(ByteStoreOptions options) : ByteStore(options, 0) {}

// The pieces index into an original of this size, so the caller must attach a file or memory of
// exactly that length.
ByteStore::ByteStore(ByteStoreOptions options, std::uint64_t originalSize)
    : options_(options), pieces_(originalSize, options.piecesPerBlock) {}

ByteStore::ByteStore(ByteStore&&) noexcept = default;
ByteStore& ByteStore::operator=(ByteStore&&) noexcept = default;
ByteStore::~ByteStore() = default;

ByteStore ByteStore::FromBytes(std::vector<std::uint8_t> bytes, ByteStoreOptions options) {
    // The size is taken before the next line moves the bytes away.
    ByteStore store(options, bytes.size());
    store.memory_ = std::move(bytes);
    return store;
}

Result<ByteStore> ByteStore::Open(const std::string& path, ByteStoreOptions options) {
    Result<std::unique_ptr<PageCache>> file = PageCache::Open(path, options.cachedPages);
    if (!file)
        return file.failure();
    ByteStore store(options, file.value()->Size());
    store.file_ = std::move(file.value());
    store.path_ = path;
    return store;
}

// A count reaching past the end is cut to what is there, and reading at the end gives no bytes;
// only an offset past the end fails.
Result<std::vector<std::uint8_t>> ByteStore::Read(std::uint64_t offset, std::uint64_t count) const {
    if (offset > Size())
        return OutsideTheData(offset, count, Size());
    std::vector<std::uint8_t> bytes(std::min(count, Size() - offset));
    if (Status read = ReadInto(offset, bytes); !read)
        return read.failure();
    return bytes;
}

// Unlike Read, this fails unless the whole range is there. After a failed file read, out may be
// partly filled.
Status ByteStore::ReadInto(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (!Within(offset, out.size(), Size()))
        return OutsideTheData(offset, out.size(), Size());
    Status status = Succeeded();
    std::size_t at = 0;
    // Each piece lands behind the one before: pieces of 4 and 6 bytes fill out from 0 and from 4.
    pieces_.ForEach(offset, out.size(), [&](const Piece& piece) {
        std::span<std::uint8_t> to = out.subspan(at, piece.length);
        at += piece.length;
        if (piece.source == PieceSource::Added) {
            std::memcpy(to.data(), added_.data() + piece.start, to.size());
        } else if (file_) {
            status = file_->Read(piece.start, to);
        } else {
            std::memcpy(to.data(), memory_.data() + piece.start, to.size());
        }
        return status.ok();
    });
    return status;
}

// Offset Size() with count 0 is allowed, which is how bytes are appended.
Status ByteStore::Replace(std::uint64_t offset, std::uint64_t count,
                          std::span<const std::uint8_t> bytes, std::string description) {
    if (!Within(offset, count, Size()))
        return OutsideTheData(offset, count, Size());
    return Apply(offset, count, bytes, std::move(description));
}

// Bytes that run past the end lengthen the data: 5 bytes at offset 8 of 10 replace 2 and leave a
// size of 13.
Status ByteStore::Overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                            std::string description) {
    if (offset > Size())
        return OutsideTheData(offset, bytes.size(), Size());
    return Apply(offset, std::min<std::uint64_t>(bytes.size(), Size() - offset), bytes,
                 std::move(description));
}

Status ByteStore::Insert(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::string description) {
    return Replace(offset, 0, bytes, std::move(description));
}

Status ByteStore::Delete(std::uint64_t offset, std::uint64_t count, std::string description) {
    return Replace(offset, count, {}, std::move(description));
}

// The caller has checked the range. An edit that neither removes nor inserts anything succeeds
// without an undo step.
Status ByteStore::Apply(std::uint64_t offset, std::uint64_t count,
                        std::span<const std::uint8_t> bytes, std::string description) {
    if (count == 0 && bytes.empty())
        return Succeeded();
    Edit edit{offset, {}, {}, std::move(description)};
    if (!bytes.empty()) {
        // The piece must be made before the bytes are appended, as it starts at the old end of
        // added_: with 100 bytes there, 5 new ones become start 100, length 5. Being an offset and
        // not a pointer, it survives added_ moving as it grows.
        edit.inserted.push_back(Piece{PieceSource::Added, added_.size(), bytes.size()});
        added_.insert(added_.end(), bytes.begin(), bytes.end());
    }
    edit.removed = pieces_.Splice(offset, count, edit.inserted);
    history_.Record(std::move(edit));
    return Succeeded();
}

// Swaps the inserted pieces for the removed ones at the same offset. The inserted bytes stay in
// added_, where Redo finds them again. The span returned covers what came back and is empty when
// the edit was a pure insertion.
std::optional<ByteSpan> ByteStore::Undo() {
    if (!history_.CanUndo())
        return std::nullopt;
    const Edit& edit = history_.NextUndo();
    pieces_.Splice(edit.offset, LengthOf(edit.inserted), edit.removed);
    const ByteSpan restored{edit.offset, LengthOf(edit.removed)};
    // Comes last, once nothing more is needed from the edit.
    history_.Undone();
    return restored;
}

std::optional<ByteSpan> ByteStore::Redo() {
    if (!history_.CanRedo())
        return std::nullopt;
    const Edit& edit = history_.NextRedo();
    pieces_.Splice(edit.offset, LengthOf(edit.removed), edit.inserted);
    const ByteSpan restored{edit.offset, LengthOf(edit.inserted)};
    history_.Redone();
    return restored;
}

// Offsets are those of the data as it is now. Bytes from added_ count as changed even if they
// equal the ones they replaced, and a deletion leaves no span. Touching pieces are joined: 2 bytes
// at 4 and 3 bytes at 6 give one span of 5 at 4.
std::vector<ByteSpan> ByteStore::ChangedSpans(std::uint64_t offset, std::uint64_t count) const {
    std::vector<ByteSpan> spans;
    if (offset >= Size())
        return spans;
    std::uint64_t at = offset;
    pieces_.ForEach(offset, std::min(count, Size() - offset), [&](const Piece& piece) {
        if (piece.source == PieceSource::Added) {
            if (!spans.empty() && spans.back().offset + spans.back().length == at)
                spans.back().length += piece.length;
            else
                spans.push_back(ByteSpan{at, piece.length});
        }
        at += piece.length;
        return true;
    });
    return spans;
}

// A cancelled or failed save leaves the pieces, the path and the undo history as they were.
Result<SaveOutcome> ByteStore::SaveAs(const std::string& path, const ByteProgress& progress) {
    Result<SaveOutcome> written = WriteCopy(path, progress);
    if (written.ok() && written.value() == SaveOutcome::Saved)
        Adopt(path);
    return written;
}

Result<SaveOutcome> ByteStore::WriteCopy(const std::string& path,
                                         const ByteProgress& progress) const {
    // A file already shorter than at the open would fail the copy anyway, after a long one.
    if (file_) {
        if (Status whole = file_->CheckLength(); !whole)
            return whole.failure();
    }
    bool cancelled = false;
    Status saved = FileReplacer::Replace(
        path, [&](OutputWriter& out) { WriteTo(out, Size(), progress, cancelled); });
    // Looked at before the status, because a cancel leaves the writer as an exception and would
    // otherwise be reported as a failure.
    if (cancelled)
        return SaveOutcome::Cancelled;
    if (!saved) {
        // A copy that found the file cut short leaves the store knowing it, for every read.
        if (file_)
            (void)file_->CheckLength();
        return saved.failure();
    }
    return SaveOutcome::Saved;
}

void ByteStore::WriteTo(OutputWriter& out, std::uint64_t total, const ByteProgress& progress,
                        bool& cancelled) const {
    std::uint64_t written = 0;
    std::uint64_t told = 0;
    const auto advance = [&](std::uint64_t n) {
        written += n;
        // The end is reported even when less than a step has gone by. With pieces of 100 MiB and
        // 700 MiB in all, progress is told at 300, 600 and 700 MiB.
        if (written - told < kSaveStep && written < total)
            return;
        out.Flush();
        told = written;
        if (progress && !progress(written, total)) {
            cancelled = true;
            // The replacer's own way out: it removes the new file and leaves the target.
            throw FileError("The save was cancelled.");
        }
    };
    pieces_.ForEach(0, total, [&](const Piece& piece) {
        // Long pieces are cut into steps so that a large untouched file, too, can report and be
        // cancelled on the way: 600 MiB goes out as 256, 256 and 88.
        for (std::uint64_t done = 0; done < piece.length;) {
            const std::uint64_t n = std::min(piece.length - done, kSaveStep);
            const std::uint64_t from = piece.start + done;
            if (piece.source == PieceSource::Added)
                out.Write(reinterpret_cast<const char*>(added_.data() + from), n);
            else if (file_)
                out.WriteFileRange(file_->Descriptor(), static_cast<std::int64_t>(from), n,
                                   &file_->Path());
            else
                out.Write(reinterpret_cast<const char*>(memory_.data() + from), n);
            done += n;
            advance(n);
        }
        return true;
    });
}

void ByteStore::Adopt(const std::string& path) {
    // Opened before anything is let go, so a failure still leaves the old sources for the pieces
    // to read.
    Result<std::unique_ptr<PageCache>> saved = PageCache::Open(path, options_.cachedPages);
    // Recorded edits hold pieces of the old sources, which would point at the wrong bytes once
    // those are replaced.
    history_.Clear();
    path_ = path;
    if (!saved) {
        // Saved, but the new file cannot be read back (taken away at once, or its rights
        // changed): the pieces still read what was saved, from where they always did.
        return;
    }
    // The file just replaced has its blocks freed when its last descriptor closes: seconds
    // for gigabytes, which the save need not wait for.
    if (file_) {
        auto replaced = std::shared_ptr<PageCache>(std::move(file_));
        ReleaseInBackground([replaced = std::move(replaced)]() mutable { replaced.reset(); });
    }
    // File, buffers and piece table change together: old pieces over the new file, or new pieces
    // beside the old buffers, would not describe the saved data.
    file_ = std::move(saved.value());
    memory_ = {};
    added_ = {};
    pieces_ = PieceTable(file_->Size(), options_.piecesPerBlock);
}

}  // namespace quodex
