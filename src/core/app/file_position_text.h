#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quodex {

// Where the caret is in the whole file: "Line X of Y (P%)" for file line X of Y lines, P being
// X × 100 / Y rounded down (at most 100: an edited document may run past the file's count);
// while the lines are still being counted, "Line X of counting… (P%)" with P the share of the
// file's bytes counted so far. Numbers are written without separators.
std::string FilePositionText(std::int64_t line, std::optional<std::int64_t> total,
                             std::int64_t bytesDone = 0, std::int64_t size = 0);

}  // namespace quodex
