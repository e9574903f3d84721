/*
 * Keeps edited data as an ordered list of pieces, held in blocks. Splice makes each edit: CutAt
 * turns both ends of the range into piece boundaries, whole pieces are taken out and the new ones
 * put in, and Tidy then restores the block sizes. Between edits each block's byte count equals the
 * sum of its pieces, and size_ the sum of the blocks; Locate relies on this to skip blocks and to
 * stop.
 */
#include "hex/piece_table.h"

namespace quodex {

namespace {

// Joins each piece with the one before when it continues it in the same source, and drops
// empty pieces.
void JoinNeighbours(std::vector<Piece>& pieces) {
    // Pieces are packed toward the front in place; kept never passes the piece being read. Added
    // pieces at 0 of length 3 and at 3 of length 2 become one at 0 of length 5.
    std::size_t kept = 0;
    for (const Piece& piece : pieces) {
        if (piece.length == 0)
            continue;
        if (kept > 0) {
            Piece& last = pieces[kept - 1];
            if (last.source == piece.source && last.start + last.length == piece.start) {
                last.length += piece.length;
                continue;
            }
        }
        pieces[kept++] = piece;
    }
    pieces.resize(kept);
}

}  // namespace

std::uint64_t LengthOf(std::span<const Piece> pieces) {
    std::uint64_t total = 0;
    for (const Piece& piece : pieces)
        total += piece.length;
    return total;
}

// At least 2, so that half a block is at least one piece. With 1, a split would leave an empty
// head and a tail as large as before, without end.
PieceTable::PieceTable(std::uint64_t originalSize, std::size_t blockPieces)
    : size_(originalSize), blockPieces_(std::max<std::size_t>(blockPieces, 2)) {
    if (originalSize > 0)
        blocks_.push_back(Block{{Piece{PieceSource::Original, 0, originalSize}}, originalSize});
}

std::size_t PieceTable::PieceCount() const {
    std::size_t count = 0;
    for (const Block& block : blocks_)
        count += block.pieces.size();
    return count;
}

// With blocks of 10 and 20 bytes, offset 12 is byte 2 of the second block. An offset on a boundary
// belongs to the piece that starts there.
PieceTable::Position PieceTable::Locate(std::uint64_t offset) const {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (offset >= blocks_[b].bytes) {
            offset -= blocks_[b].bytes;
            continue;
        }
        const std::vector<Piece>& pieces = blocks_[b].pieces;
        // No bound on i is needed: offset is less than the block's byte count, so a piece holding
        // it comes before the end.
        for (std::size_t i = 0;; ++i) {
            if (offset < pieces[i].length)
                return Position{b, i, offset};
            offset -= pieces[i].length;
        }
    }
    return Position{blocks_.size(), 0, 0};
}

PieceTable::Position PieceTable::CutAt(std::uint64_t offset) {
    if (offset == size_) {
        // Empty data has no blocks, and Splice needs one to insert into.
        if (blocks_.empty())
            blocks_.emplace_back();
        return Position{blocks_.size() - 1, blocks_.back().pieces.size(), 0};
    }
    Position at = Locate(offset);
    if (at.within == 0)
        return at;
    std::vector<Piece>& pieces = blocks_[at.block].pieces;
    // A copy, since the insert below may move the pieces in memory. A piece of 10 bytes at 100 cut
    // at 4 becomes 4 bytes at 100 and 6 at 104; the block's byte count stays the same.
    Piece tail = pieces[at.index];
    tail.start += at.within;
    tail.length -= at.within;
    pieces[at.index].length = at.within;
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at.index) + 1, tail);
    return Position{at.block, at.index + 1, 0};
}

std::vector<Piece> PieceTable::Splice(std::uint64_t offset, std::uint64_t count,
                                      std::span<const Piece> pieces) {
    std::vector<Piece> removed;
    // The end first: cutting at the start afterwards leaves that cut in place.
    if (count > 0)
        CutAt(offset + count);
    // Replacing 2 bytes at 3 in an untouched 10-byte original gives pieces of 3, 2 and 5 bytes;
    // the middle one is removed and the new pieces go to its index.
    const Position at = CutAt(offset);
    std::size_t last = at.block;
    for (std::uint64_t left = count; left > 0; ++last) {
        Block& block = blocks_[last];
        auto first =
            block.pieces.begin() + static_cast<std::ptrdiff_t>(last == at.block ? at.index : 0);
        auto end = first;
        while (end != block.pieces.end() && left > 0) {
            // Cannot drop below zero: the range ends on a piece boundary after the cuts.
            left -= end->length;
            ++end;
        }
        removed.insert(removed.end(), first, end);
        // A block emptied here stays in the list until Tidy, so at.block and last still name the
        // right blocks.
        block.pieces.erase(first, end);
        block.bytes = LengthOf(block.pieces);
        if (left == 0)
            break;
    }
    Block& target = blocks_[at.block];
    target.pieces.insert(target.pieces.begin() + static_cast<std::ptrdiff_t>(at.index),
                         pieces.begin(), pieces.end());
    target.bytes = LengthOf(target.pieces);
    size_ = size_ - count + LengthOf(pieces);
    Tidy(at.block, std::min(last, blocks_.size() - 1));
    return removed;
}

void PieceTable::Tidy(std::size_t first, std::size_t last) {
    for (std::size_t b = first; b <= last; ++b)
        JoinNeighbours(blocks_[b].pieces);
    // The block before may now be a small neighbour too.
    std::size_t b = first > 0 ? first - 1 : 0;
    // One past the last block to check; it moves with every block dropped or added inside the
    // range.
    std::size_t end = last + 1;
    while (b < end && b < blocks_.size()) {
        Block& block = blocks_[b];
        if (block.pieces.empty()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
            --end;
            continue;
        }
        // Block sizes are compared only after joining, which may have made a split needless. The
        // loop goes on with the tail, which is split again if still too large.
        if (block.pieces.size() > blockPieces_) {
            Block tail;
            const auto half = block.pieces.begin() + static_cast<std::ptrdiff_t>(blockPieces_ / 2);
            tail.pieces.assign(half, block.pieces.end());
            block.pieces.erase(half, block.pieces.end());
            tail.bytes = LengthOf(tail.pieces);
            block.bytes -= tail.bytes;
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
            ++b;
            ++end;
            continue;
        }
        // Joining only up to half a block leaves room for edits. At 512, a block of 513 splits
        // into 256 and 257, which are not joined straight back.
        if (b + 1 < blocks_.size() &&
            block.pieces.size() + blocks_[b + 1].pieces.size() <= blockPieces_ / 2) {
            Block& next = blocks_[b + 1];
            block.pieces.insert(block.pieces.end(), next.pieces.begin(), next.pieces.end());
            block.bytes += next.bytes;
            // The last piece of one block may continue into the first of the next, which only
            // shows once they share a block. Without a step forward, the joined block may then
            // take in another neighbour.
            JoinNeighbours(block.pieces);
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
            if (end > b + 1)
                --end;
            continue;
        }
        ++b;
    }
}

}  // namespace quodex
