// What the editor is given for a block holding lines too long to lay out in time.

#include "engine/long_line_view.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

// The shown text without its soft line ends: what the editor's text joins back to.
std::string Joined(const PiecedText& shown, std::size_t endSize) {
    std::string joined;
    std::size_t from = 0;
    for (std::size_t at : shown.softEnds) {
        joined.append(shown.text, from, at - from);
        from = at + endSize;
    }
    joined.append(shown.text, from);
    return joined;
}

TEST(LongLineView, OnlyLinesPastTheLimitArePiecedAndTheTextJoinsBack) {
    LineBlock block;
    block.Assign("short\r\n0123456789\r\nlast");
    EXPECT_FALSE(PieceLongLines(block, 10, 4).has_value());

    const std::optional<PiecedText> shown = PieceLongLines(block, 5, 4);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->text, "short\r\n0123\r\n4567\r\n89\r\nlast");
    EXPECT_EQ(shown->softEnds, (std::vector<std::size_t>{11, 17}));
    EXPECT_EQ(Joined(*shown, 2), block.JoinedText());

    LineBlock lf;
    lf.SetLineEnds(LineEnds::Lf);
    lf.Assign("abcdefgh\nxy\n");
    const std::optional<PiecedText> lfShown = PieceLongLines(lf, 4, 3);
    ASSERT_TRUE(lfShown.has_value());
    EXPECT_EQ(lfShown->text, "abc\ndef\ngh\nxy");
    EXPECT_EQ(Joined(*lfShown, 1), lf.JoinedText());
}

// A cut never splits a character or a CR LF, never follows a CR nor comes before an LF.
TEST(LongLineView, PiecesEndAtACutThatKeepsTheBytesTogether) {
    struct Case {
        std::string_view line;
        std::size_t from, piece, end;
    };
    const Case cases[] = {
        {"abcdefgh", 0, 4, 4},
        {"abcdefgh", 4, 4, 8},
        {"abcdefgh", 6, 4, 8},
        {"ab\xC2\xA7"
         "cdef",
         0, 3, 2},  // "§" (C2 A7) stays whole
        {"ab\xE2\x82\xAC"
         "cd",
         0, 4, 2},                // "€" (E2 82 AC)
        {"abc\r\ndef", 0, 4, 3},  // not between CR and LF
        {"ab\r\rcdef", 0, 3, 2},  // not after a CR
        {"abc\ndef", 0, 3, 2},    // not before an LF
        {"a\x80\x80\x80\x80\x80"
         "bc",
         0, 5, 6},                  // not UTF-8: the next cut forward
        {"\r\r\r\r\r\r", 0, 2, 6},  // no cut at all: the rest of the line
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieceEnd(c.line, c.from, c.piece), c.end) << c.line << " from " << c.from;
}

TEST(LongLineView, ABlockOfTheRealLimitsJoinsBackByteForByte) {
    std::string line;
    for (int i = 0; line.size() < kLongestLineShown * 3; ++i)
        line += (i % 7 == 0) ? "\xC3\xA9\xE2\x82\xAC" : "word ";
    LineBlock block;
    block.Assign("first\r\n" + line + "\r\nlast\r\n");
    const std::optional<PiecedText> shown = PieceLongLines(block);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(Joined(*shown, 2), block.JoinedText());
    EXPECT_GE(shown->softEnds.size(), line.size() / kPieceBytes - 1);
    for (std::size_t i = 1; i < shown->softEnds.size(); ++i)
        EXPECT_LE(shown->softEnds[i] - shown->softEnds[i - 1], kPieceBytes + 2);
}

}  // namespace
}  // namespace quodex
