/*
 * Checks the small helpers around a search: the history of search texts kept as one string, the
 * look for over-long lines, and the splitting of a find text into lines.
 */
#include <gtest/gtest.h>

#include "search/find_pattern.h"
#include "search/long_lines.h"
#include "search/search_settings.h"

namespace quodex {
namespace {

TEST(SearchHistory, NewestFirstTenKeptAndCaseInsensitiveMoveToTop) {
    std::string history;
    for (int i = 1; i <= 11; ++i)
        history = PushHistory(history, "s" + std::to_string(i));
    EXPECT_EQ(history, "s11\r\ns10\r\ns9\r\ns8\r\ns7\r\ns6\r\ns5\r\ns4\r\ns3\r\ns2");
    // The entry takes the new spelling and leaves its old place, so there are still ten and "s2"
    // stays.
    history = PushHistory(history, "S5");
    EXPECT_EQ(history, "S5\r\ns11\r\ns10\r\ns9\r\ns8\r\ns7\r\ns6\r\ns4\r\ns3\r\ns2");
    EXPECT_EQ(PushHistory(history, ""), history);
    EXPECT_EQ(PushHistory("", "first"), "first");
}

TEST(LongLines, FirstLineLongerThanTheThresholdFromTheGivenLine) {
    LinesText text({"", "abc", "\xc3\xa9\xc3\xa9\xc3\xa9", "abcdef"});
    EXPECT_EQ(FindLongLine(text, 0, 0, true), 1);
    EXPECT_EQ(FindLongLine(text, 2, 3, true), 3);   // three characters are not longer than 3
    EXPECT_EQ(FindLongLine(text, 2, 3, false), 2);  // but six bytes are
    EXPECT_EQ(FindLongLine(text, 0, -1, true), 0);  // a negative threshold: every line
    EXPECT_EQ(FindLongLine(text, 0, 80, true), std::nullopt);
    EXPECT_EQ(ParseLongLineThreshold("80"), 80);
    // Text that is no number gives 0, and with 0 the first line that is not empty counts as long,
    // as in the first check above.
    EXPECT_EQ(ParseLongLineThreshold("eighty"), 0);
    EXPECT_EQ(ParseLongLineThreshold(""), 0);
}

struct FindTextCase {
    std::string text;
    std::vector<std::string> lines;
    // A break at the end opens no further empty line in lines; only this flag tells of it.
    bool endsWithBreak;
    std::string withBreaks;  // each line break written as "<>"
};

class FindTextLinesTest : public ::testing::TestWithParam<FindTextCase> {};

TEST_P(FindTextLinesTest, SeesTheFindTextAsTextLines) {
    const FindTextCase& c = GetParam();
    const FindPattern pattern(c.text);
    EXPECT_EQ(pattern.Lines(), c.lines);
    EXPECT_EQ(pattern.EndsWithLineBreak(), c.endsWithBreak);
    // Lines() cannot answer this: "" and a lone "\r\n" both give one empty line.
    EXPECT_EQ(pattern.Empty(), c.text.empty());
    EXPECT_EQ(WithLineBreaks(c.text, "<>"), c.withBreaks);
}

// "\r\n" is one break, while "\n\r" is two. So "a\r\r\nb\r" splits after "a" at "\r", then at
// "\r\n", which leaves an empty line between "a" and "b".
INSTANTIATE_TEST_SUITE_P(
    Texts, FindTextLinesTest,
    ::testing::Values(FindTextCase{"", {""}, false, ""}, FindTextCase{"a", {"a"}, false, "a"},
                      FindTextCase{"a\r\nb", {"a", "b"}, false, "a<>b"},
                      FindTextCase{"a\n", {"a"}, true, "a<>"},
                      FindTextCase{"\r\n", {""}, true, "<>"},
                      FindTextCase{"a\r\r\nb\r", {"a", "", "b"}, true, "a<><>b<>"},
                      FindTextCase{"\n\rx", {"", "", "x"}, false, "<><>x"}));

}  // namespace
}  // namespace quodex
