#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/line_block.h"

namespace quodex {

// Lines longer than this are more than an editor control lays out in reasonable time (about
// half a second per megabyte, on every paint that shows them): a block holding one is shown with
// such lines cut, read-only, and the document keeps them whole.
inline constexpr std::size_t kLongestLineShown = std::size_t{1} << 20;

// Follows a cut line's first kLongestLineShown bytes: " [... <n> more bytes not shown]".
std::string CutLineNote(std::size_t bytesNotShown);

// The text an editor shows for block (its lines joined by CR LF): nullopt when no line is
// longer than limit, else the joined text with every longer line cut at a character start
// (UTF-8 continuation bytes are not split off their character) and followed by CutLineNote.
std::optional<std::string> CutLongLines(const LineBlock& block,
                                        std::size_t limit = kLongestLineShown);

}  // namespace quodex
