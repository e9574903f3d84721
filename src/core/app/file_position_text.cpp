/*
 * Builds the caret text from the line share or, while total is empty, from the byte share.
 */
#include "app/file_position_text.h"

#include <algorithm>

namespace quodex {

namespace {

std::int64_t Percent(std::int64_t part, std::int64_t whole) {
    // An empty file counts as complete, which also avoids dividing by zero.
    if (whole <= 0)
        return 100;
    // Multiplied in 128 bits so that part * 100 cannot overflow; 7 of 9 gives 77.
    const auto percent = static_cast<std::int64_t>(static_cast<__int128>(part) * 100 / whole);
    return std::clamp<std::int64_t>(percent, 0, 100);
}

}  // namespace

std::string FilePositionText(std::int64_t line, std::optional<std::int64_t> total,
                             std::int64_t bytesDone, std::int64_t size) {
    const std::string at = "Line " + std::to_string(line) + " of ";
    if (!total)
        return at + "counting\u2026 (" + std::to_string(Percent(bytesDone, size)) + "%)";
    return at + std::to_string(*total) + " (" + std::to_string(Percent(line, *total)) + "%)";
}

}  // namespace quodex
