// What the editor is given for a block holding lines too long to lay out in time.

#include "engine/long_line_view.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

TEST(LongLineView, OnlyLinesPastTheLimitAreCutAtACharacterStart) {
    LineBlock block;
    block.Assign(
        "short\r\n0123456789\r\nab\xC2\xA7"
        "cd\r\nlast");
    EXPECT_FALSE(CutLongLines(block, 10).has_value());

    // "ab§cd": the cut at 3 would split "§" (C2 A7), so it is made before it.
    const std::optional<std::string> shown = CutLongLines(block, 3);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, "sho" + CutLineNote(2) + "\r\n012" + CutLineNote(7) + "\r\nab" +
                          CutLineNote(4) + "\r\nlas" + CutLineNote(1));
    EXPECT_EQ(*CutLongLines(block, 5), "short\r\n01234" + CutLineNote(5) +
                                           "\r\nab\xC2\xA7"
                                           "c" +
                                           CutLineNote(1) + "\r\nlast");
    EXPECT_EQ(CutLineNote(7), " [... 7 more bytes not shown]");
    // The block itself keeps every byte.
    EXPECT_EQ(block.JoinedText(),
              "short\r\n0123456789\r\nab\xC2\xA7"
              "cd\r\nlast");
}

}  // namespace
}  // namespace quodex
