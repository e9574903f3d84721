#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/line_block.h"

namespace quodex {

// An editor control lays out a whole line on every paint that shows any of it (about a third
// of a second per megabyte, again on every keystroke in it), so a line longer than
// kLongestLineShown is shown in pieces of about kPieceBytes, each on an editor line of its own.
// A keystroke colours and lays out again the lines shown after it: a screen of 1 KiB pieces
// costs about as much as a screen of ordinary lines that wide.
// The line end between two pieces of a line is a soft one: it is not in the document, and the
// text is joined back without it.
inline constexpr std::size_t kLongestLineShown = std::size_t{64} << 10;
inline constexpr std::size_t kPieceBytes = std::size_t{1} << 10;

// Where the piece of line that starts at from ends: about piece bytes on, moved back to a cut
// that splits no UTF-8 character and no CR from a following LF, and never after a CR or before
// an LF (either would join the soft line end into a line end of the line's own bytes). When no
// such cut lies within a character of the mark, the next one after it; line.size() when none.
std::size_t PieceEnd(std::string_view line, std::size_t from, std::size_t piece = kPieceBytes);

// Where line is cut into pieces: the start of every piece but the first, ascending.
std::vector<std::size_t> PieceCuts(std::string_view line, std::size_t piece = kPieceBytes);

// Where the pieces of the lines of block longer than limit start, as offsets into
// block.JoinedText(), ascending: a soft line end goes before each. A line's first piece is not
// among them; none when no line is longer than limit.
std::vector<std::size_t> PieceStarts(const LineBlock& block, std::size_t limit = kLongestLineShown,
                                     std::size_t piece = kPieceBytes);

}  // namespace quodex
