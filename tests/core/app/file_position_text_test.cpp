/*
 * Compares the text FilePositionText returns with the exact expected string for a table of
 * positions.
 */
#include "app/file_position_text.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

TEST(FilePositionText, ThePositionInTheWholeFile) {
    // A known total gives line over total, cut to a whole number and capped: 4999999999 of
    // 5000000000 is 99, 12 of 10 is 100. Without a total, done over size counts, and size 0 gives
    // 100.
    const struct {
        std::int64_t line;
        std::optional<std::int64_t> total;
        std::int64_t done, size;
        const char* text;
    } cases[] = {
        {1, 3, 0, 0, "Line 1 of 3 (33%)"},
        {3, 3, 0, 0, "Line 3 of 3 (100%)"},
        {1, 0, 0, 0, "Line 1 of 0 (100%)"},
        {12, 10, 0, 0, "Line 12 of 10 (100%)"},
        {4999999999, 5000000000, 0, 0, "Line 4999999999 of 5000000000 (99%)"},
        {50001, std::nullopt, 1, 4, "Line 50001 of counting\u2026 (25%)"},
        {1, std::nullopt, 0, 0, "Line 1 of counting\u2026 (100%)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilePositionText(c.line, c.total, c.done, c.size), c.text);
}

}  // namespace
}  // namespace quodex
