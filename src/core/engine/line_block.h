#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/byte_buffer.h"
#include "lines/line_ends.h"

namespace quodex {

// The lines of one block, held the way they go to an output file: one byte buffer in which
// every line is followed by the block's line end (CR LF unless set otherwise), plus the start of
// each line. A block that was not edited is
// written with a single write, and a block's memory is kept when it is refilled, so reading a
// file block after block allocates nothing once the buffers have grown.
//
// Lines never contain CR or LF: text given to the block is cut into text lines (see
// lines/line_models.h), at LF (a CR before it goes with the line end) and at a lone CR.
class LineBlock {
  public:
    std::size_t Count() const { return starts_.size(); }
    bool Empty() const { return starts_.empty(); }

    std::string_view Line(std::size_t i) const {
        std::size_t begin = starts_[i];
        std::size_t end = (i + 1 < starts_.size() ? starts_[i + 1] : text_.size()) - EndSize();
        return std::string_view(text_.data() + begin, end - begin);
    }
    std::string_view operator[](std::size_t i) const { return Line(i); }

    // The whole block, every line followed by its line end.
    std::string_view Text() const { return text_.view(); }

    LineEnds Ends() const { return ends_; }
    std::string_view EndBytes() const { return LineEndBytes(ends_); }
    // Sets the line end of the lines to come; the block must be empty.
    void SetLineEnds(LineEnds ends) { ends_ = ends; }

    // Empties the block and keeps its memory.
    void Clear() {
        text_.clear();
        starts_.clear();
    }
    void Append(std::string_view line);
    // Drops the last line (the block must not be empty).
    void DropLast() {
        text_.truncate(starts_.back());
        starts_.pop_back();
    }
    // Replaces line i; the text may hold line breaks and then becomes several lines.
    void Set(std::size_t i, std::string_view text);
    // Replaces everything with the lines of text (split at CR LF, LF or a lone CR; a final
    // line break does not start another line).
    void Assign(std::string_view text);
    // Replaces everything with the lines of an editor's text: every line break (CR LF, LF or a
    // lone CR) separates two lines, so n breaks make n + 1 lines and a final break leaves an
    // empty last line. The inverse of JoinedText().
    void AssignJoined(std::string_view text);
    // The lines joined by the line end, with no break after the last one: the text an editor
    // shows.
    std::string_view JoinedText() const {
        return Empty() ? std::string_view() : Text().substr(0, text_.size() - EndSize());
    }
    // Copies other into this block, reusing this block's memory.
    void CopyFrom(const LineBlock& other) {
        text_.assign(other.text_.data(), other.text_.size());
        starts_.assign(other.starts_.begin(), other.starts_.end());
        ends_ = other.ends_;
    }
    void Swap(LineBlock& other) noexcept {
        text_.swap(other.text_);
        starts_.swap(other.starts_);
        std::swap(ends_, other.ends_);
    }
    std::size_t LongestLine() const;

    bool operator==(const LineBlock& other) const { return Text() == other.Text(); }

    // For the block reader, which fills text and starts directly.
    ByteBuffer& MutableText() { return text_; }
    std::vector<std::size_t>& MutableStarts() { return starts_; }

  private:
    std::size_t EndSize() const { return ends_ == LineEnds::Lf ? 1 : 2; }

    ByteBuffer text_;
    std::vector<std::size_t> starts_;
    LineEnds ends_ = LineEnds::CrLf;
};

}  // namespace quodex
