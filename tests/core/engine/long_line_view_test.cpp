// What the editor is given for a block holding lines too long to lay out in time.

#include "engine/long_line_view.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

// The text an editor shows: the block's with a line end before every piece start.
std::string Shown(const LineBlock& block, const std::vector<std::size_t>& starts) {
    const std::string_view joined = block.JoinedText();
    std::string shown;
    std::size_t from = 0;
    for (std::size_t at : starts) {
        shown.append(joined.substr(from, at - from));
        shown.append(block.EndBytes());
        from = at;
    }
    shown.append(joined.substr(from));
    return shown;
}

TEST(LongLineView, OnlyLinesPastTheLimitArePieced) {
    LineBlock block;
    block.Assign("short\r\n0123456789\r\nlast");
    EXPECT_TRUE(PieceStarts(block, 10, 4).empty());

    const std::vector<std::size_t> starts = PieceStarts(block, 5, 4);
    EXPECT_EQ(starts, (std::vector<std::size_t>{11, 15}));
    EXPECT_EQ(Shown(block, starts), "short\r\n0123\r\n4567\r\n89\r\nlast");

    LineBlock lf;
    lf.SetLineEnds(LineEnds::Lf);
    lf.Assign("abcdefgh\nxy\n");
    EXPECT_EQ(Shown(lf, PieceStarts(lf, 4, 3)), "abc\ndef\ngh\nxy");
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

TEST(LongLineView, ABlockOfTheRealLimitsIsPiecedWithinALineEach) {
    std::string line;
    for (int i = 0; line.size() < kLongestLineShown * 3; ++i)
        line += (i % 7 == 0) ? "\xC3\xA9\xE2\x82\xAC" : "word ";
    LineBlock block;
    block.Assign("first\r\n" + line + "\r\nlast\r\n");
    const std::vector<std::size_t> starts = PieceStarts(block);
    ASSERT_GE(starts.size(), line.size() / kPieceBytes - 1);
    // Every piece start lies in the long line, no piece is longer than a piece, and none
    // starts on a byte that continues a character.
    EXPECT_GT(starts.front(), 7u);
    EXPECT_LT(starts.back(), 7 + line.size());
    std::size_t previous = 7;
    for (std::size_t at : starts) {
        EXPECT_LE(at - previous, kPieceBytes);
        EXPECT_NE(static_cast<unsigned char>(block.JoinedText()[at]) & 0xC0, 0x80u);
        previous = at;
    }
}

}  // namespace
}  // namespace quodex
