#include <gtest/gtest.h>

#include "search/long_lines.h"
#include "search/search_settings.h"

namespace quodex {
namespace {

TEST(SearchHistory, NewestFirstTenKeptAndCaseInsensitiveMoveToTop) {
    std::string history;
    for (int i = 1; i <= 11; ++i)
        history = PushHistory(history, "s" + std::to_string(i));
    EXPECT_EQ(history, "s11\r\ns10\r\ns9\r\ns8\r\ns7\r\ns6\r\ns5\r\ns4\r\ns3\r\ns2");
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
    EXPECT_EQ(ParseLongLineThreshold("eighty"), 0);
    EXPECT_EQ(ParseLongLineThreshold(""), 0);
}

}  // namespace
}  // namespace quodex
