/*
 * Checks how a block splits text into lines, gives it back, and is edited, copied and swapped.
 * Text() ends every line with CR LF, whatever break it came with. JoinedText() puts breaks only
 * between lines, so a break at the end means one more, empty line.
 */
#include "engine/line_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quodex {
namespace {

std::vector<std::string> All(const LineBlock& b) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < b.Count(); ++i)
        out.emplace_back(b[i]);
    return out;
}

TEST(LineBlock, AssignSplitsAtEveryKindOfBreak) {
    LineBlock b;
    b.Assign("a\r\nb\nc\rd\r\n");
    EXPECT_EQ(All(b), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(b.Text(), "a\r\nb\r\nc\r\nd\r\n");
    b.Assign("");
    EXPECT_TRUE(b.Empty());
}

TEST(LineBlock, JoinedTextRoundTripsAnEditorsText) {
    for (std::string text : {"", "x", "a\r\nb", "a\r\n", "\r\n\r\n", "a\r\n\r\nb"}) {
        LineBlock b;
        b.AssignJoined(text);
        EXPECT_EQ(b.JoinedText(), text);
        // One line more than there are breaks: "a\r\n" gives two lines, and "" gives one empty
        // line where Assign("") gives none.
        EXPECT_EQ(b.Count(),
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1));
    }
}

TEST(LineBlock, SetReplacesOneLineWithOneOrMore) {
    LineBlock b;
    b.Assign("a\r\nb\r\nc\r\n");
    b.Set(1, "long middle line");
    EXPECT_EQ(All(b), (std::vector<std::string>{"a", "long middle line", "c"}));
    // The extra line moves those after it up by one, so "c" is now at index 3. Setting it to ""
    // below empties the line without removing it.
    b.Set(0, "x\ny");
    EXPECT_EQ(All(b), (std::vector<std::string>{"x", "y", "long middle line", "c"}));
    b.Set(3, "");
    EXPECT_EQ(b.Text(), "x\r\ny\r\nlong middle line\r\n\r\n");
}

TEST(LineBlock, CopyAndSwapKeepContent) {
    LineBlock a, b;
    std::string big(3 * 1024 * 1024, 'z');  // large enough for a mapped buffer
    a.Append(big);
    a.Append("tail");
    b.CopyFrom(a);
    EXPECT_EQ(b, a);
    // Swapping with a new block is what leaves b empty.
    LineBlock c;
    c.Swap(b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(c[1], "tail");
    EXPECT_EQ(c.LongestLine(), big.size());
}

}  // namespace
}  // namespace quodex
