#include "datatools/text_sort.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quodex {
namespace {

struct SortCase {
    std::string text;
    SortAction action;
    std::string result;
};

class SortTextTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTextTest, SortsByCaseFoldedCollation) {
    EXPECT_EQ(SortText(GetParam().text, GetParam().action), GetParam().result);
}

// The tests run under the "C" locale, where the collation is byte order with case folded.
INSTANTIATE_TEST_SUITE_P(
    Commands, SortTextTest,
    ::testing::Values(
        // The later of two equal lines comes first; descending reverses the whole list.
        SortCase{"b\r\nA\r\na", SortAction::SortAsc, "a\r\nA\r\nb"},
        SortCase{"b\r\nA\r\na", SortAction::SortDesc, "b\r\nA\r\na"},
        SortCase{"x\r\nX\r\nb\r\nx", SortAction::SortAsc, "b\r\nx\r\nX\r\nx"},
        SortCase{"X1\nx1\nb\nx1", SortAction::SortAsc, "b\r\nx1\r\nx1\r\nX1"},
        SortCase{"X1\nx1\nb\nx1", SortAction::SortDesc, "X1\r\nx1\r\nx1\r\nb"},
        // Removing duplicates keeps the first one met, with its own case.
        SortCase{"b\r\nA\r\na", SortAction::SortAscRmDup, "A\r\nb"},
        SortCase{"b\r\nA\r\na", SortAction::SortDescRmDup, "b\r\nA"},
        SortCase{"Cat\ncat\nCAT\nbat\nBat", SortAction::SortAscRmDup, "bat\r\nCat"},
        // DelDup keeps the break after the last line.
        SortCase{"b\r\na", SortAction::DelDup, "a\r\nb\r\n"},
        SortCase{"b\na\nB\r\n", SortAction::DelDup, "a\r\nb\r\n"},
        // A selection ending with a break: the result has no final break.
        SortCase{"c\r\na\r\nb\r\n", SortAction::SortAsc, "a\r\nb\r\nc"},
        // Mixed breaks come out as CR LF; empty lines sort first.
        SortCase{"b\ra\n\nc", SortAction::SortAsc, "\r\na\r\nb\r\nc"},
        SortCase{"b\ra\n\n\nc", SortAction::SortAscRmDup, "\r\na\r\nb\r\nc"},
        // Case folds before ordering: "a_" < "B" although '_' lies between the upper and lower
        // case letters in byte order.
        SortCase{"B\na_\nA", SortAction::SortAsc, "A\r\na_\r\nB"},
        SortCase{"", SortAction::SortAsc, ""}, SortCase{"", SortAction::DelDup, ""},
        SortCase{"only", SortAction::SortDesc, "only"}));

// A UTF-8 document folds whole characters, whatever the locale; a Latin-1 one folds bytes, where
// a UTF-8 letter's bytes are two unrelated characters.
TEST(SortLinesTest, AUtf8DocumentFoldsCharactersAndJoinsWithItsLineEnd) {
    EXPECT_EQ(SortText("\xc3\x89"
                       "clair\n\xc3\xa9"
                       "clair\nbrioche",
                       SortAction::SortAscRmDup, TextEncoding::Utf8, "\n"),
              "brioche\n\xc3\x89"
              "clair");
    EXPECT_EQ(CompareLinesForSort("\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", TextEncoding::Utf8), 0);
    EXPECT_NE(CompareLinesForSort("\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", TextEncoding::Latin1),
              0);
    EXPECT_EQ(SortText("b\r\na\r\n", SortAction::DelDup, TextEncoding::Latin1, "\n"), "a\nb\n");
    // A byte that is not UTF-8 stays itself and sorts after every letter.
    EXPECT_EQ(SortText("\xff\nz\nZ", SortAction::SortAscRmDup, TextEncoding::Utf8, "\n"),
              "z\n\xff");
}

TEST(SortLinesTest, EqualLinesCompareZeroWhateverTheirCase) {
    EXPECT_EQ(CompareLinesForSort("Hello", "hELLO"), 0);
    EXPECT_LT(CompareLinesForSort("apple", "Banana"), 0);
    EXPECT_GT(CompareLinesForSort("b", "A"), 0);
}

TEST(SortLinesTest, SortsAFullBlockWithEveryLineInPlace) {
    // A block of 50000 lines in scrambled order with every value twice in both cases: sorted
    // ascending, each pair comes out later-first; with duplicates removed, the first met stays.
    std::vector<std::string> lines;
    for (int i = 0; i < 25000; ++i) {
        int v = (i * 7919) % 25000;
        char buf[16];
        std::snprintf(buf, sizeof buf, "k%05d", v);
        lines.push_back(buf);
        lines.push_back(std::string("K") + (buf + 1));
    }
    auto sorted = SortLines(lines, false, false);
    ASSERT_EQ(sorted.size(), 50000u);
    for (std::size_t i = 0; i < sorted.size(); i += 2) {
        EXPECT_EQ(sorted[i].substr(1), sorted[i + 1].substr(1));
        ASSERT_EQ(sorted[i][0], 'K') << i;
        ASSERT_EQ(sorted[i + 1][0], 'k') << i;
        if (i > 0) {
            ASSERT_LT(sorted[i - 1].substr(1), sorted[i].substr(1));
        }
    }
    auto unique = SortLines(lines, true, true);
    ASSERT_EQ(unique.size(), 25000u);
    EXPECT_EQ(unique.front(), "k24999");
    EXPECT_EQ(unique.back(), "k00000");
}

}  // namespace
}  // namespace quodex
