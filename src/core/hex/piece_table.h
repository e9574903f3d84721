#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quodex {

enum class PieceSource : std::uint8_t {
    Original,  // the data as opened or last saved
    Added,     // the bytes edits put in, appended one after another and never changed
};

// A run of bytes of one source.
struct Piece {
    PieceSource source = PieceSource::Original;
    std::uint64_t start = 0;
    std::uint64_t length = 0;

    bool operator==(const Piece&) const = default;
};

std::uint64_t LengthOf(std::span<const Piece> pieces);

// The data as a sequence of pieces of its two sources. The pieces are kept in blocks of a few
// hundred, each with its byte count, so an edit shifts the pieces of one block and steps over
// the others' counts: a Replace All that cuts a file into a million pieces does not move every
// piece after each match. Neighbours that continue each other are joined, so a typed run stays
// one piece.
class PieceTable {
  public:
    static constexpr std::size_t kDefaultBlockPieces = 512;

    // The original data, untouched. Tests give a tiny blockPieces to cross block boundaries.
    explicit PieceTable(std::uint64_t originalSize = 0,
                        std::size_t blockPieces = kDefaultBlockPieces);

    std::uint64_t Size() const { return size_; }
    std::size_t PieceCount() const;

    // Puts pieces in place of the count bytes at offset (offset + count <= Size()); answers
    // the pieces that held those bytes, cut to them, in order: splicing them back in place of
    // what was put undoes the edit.
    std::vector<Piece> Splice(std::uint64_t offset, std::uint64_t count,
                              std::span<const Piece> pieces);

    // Calls visit(piece) with each piece, cut to the range, that holds bytes of
    // [offset, offset + count) (within Size()), in order, until visit answers false. Answers
    // whether every one was visited.
    template <typename Visit>
    bool ForEach(std::uint64_t offset, std::uint64_t count, Visit&& visit) const;

  private:
    struct Block {
        std::vector<Piece> pieces;
        std::uint64_t bytes = 0;
    };
    struct Position {
        std::size_t block = 0;
        std::size_t index = 0;
        std::uint64_t within = 0;
    };

    // The piece holding the byte at offset (< Size()).
    Position Locate(std::uint64_t offset) const;
    // Makes offset the start of a piece (or the end); answers where that piece is or would go.
    Position CutAt(std::uint64_t offset);
    // After the blocks first to last changed: joins pieces, drops empty blocks, splits full ones
    // and joins small neighbours.
    void Tidy(std::size_t first, std::size_t last);

    std::vector<Block> blocks_;
    std::uint64_t size_ = 0;
    std::size_t blockPieces_;
};

template <typename Visit>
bool PieceTable::ForEach(std::uint64_t offset, std::uint64_t count, Visit&& visit) const {
    if (count == 0)
        return true;
    const Position at = Locate(offset);
    std::uint64_t skip = at.within;
    for (std::size_t b = at.block; b < blocks_.size(); ++b) {
        const std::vector<Piece>& pieces = blocks_[b].pieces;
        for (std::size_t i = b == at.block ? at.index : 0; i < pieces.size(); ++i) {
            Piece slice = pieces[i];
            slice.start += skip;
            slice.length = std::min(slice.length - skip, count);
            skip = 0;
            count -= slice.length;
            if (!visit(static_cast<const Piece&>(slice)))
                return false;
            if (count == 0)
                return true;
        }
    }
    return true;
}

}  // namespace quodex
