#include "datatools/text_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quodex {
namespace {

// The visible grid as rows of texts: row 0 the titles of the columns shown, then every data
// row (column 0, the row number, left out).
std::vector<std::vector<std::string>> Shown(const TextGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (std::int64_t r = 0; r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (std::int64_t c = 1; c < grid.ColumnCount(); ++c)
            cells.push_back(grid.Cell(c, r));
        rows.push_back(cells);
    }
    return rows;
}

TextGrid Opened(const std::string& text, FieldDelimiter delimiter, bool header) {
    TextGrid grid;
    grid.SetHeaderText(FirstLine(text));
    grid.Fill(text, delimiter, false, header);
    return grid;
}

struct FillCase {
    const char* name;
    std::string text;
    FieldDelimiter delimiter;
    bool header;
    std::vector<std::vector<std::string>> shown;
    int headerOffset;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, ShowsTitlesAndCells) {
    const auto& c = GetParam();
    const TextGrid grid = Opened(c.text, c.delimiter, c.header);
    EXPECT_EQ(Shown(grid), c.shown);
    EXPECT_EQ(grid.HeaderOffset(), c.headerOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillTest,
    ::testing::Values(
        // Numbered titles run one column beyond the header's fields, so the third column that
        // the second line adds has its number.
        FillCase{"numbered",
                 "a,b\r\nc,d,e\r\n",
                 ',',
                 false,
                 {{"1", "2", "3"}, {"a", "b", ""}, {"c", "d", "e"}},
                 0},
        // Only one number is waiting beyond the last column.
        FillCase{"twoAdded",
                 "a,b\r\nc,d,e,f\r\n",
                 ',',
                 false,
                 {{"1", "2", "3", ""}, {"a", "b", "", ""}, {"c", "d", "e", "f"}},
                 0},
        // The header line is no row; the rows stay as many as the lines, so the last is empty.
        FillCase{"header",
                 "Name,Age\r\nBob,42\r\n",
                 ',',
                 true,
                 {{"Name", "Age"}, {"Bob", "42"}, {"", ""}},
                 1},
        // A trailing delimiter ends in an empty cell; an empty line has none.
        FillCase{"trailingDelimiter",
                 "a|b|\nc\n\nd|e|f|g",
                 '|',
                 false,
                 {{"1", "2", "3", "4"},
                  {"a", "b", "", ""},
                  {"c", "", "", ""},
                  {"", "", "", ""},
                  {"d", "e", "f", "g"}},
                 0},
        FillCase{"mixedLineEnds",
                 "a\tb\rc\nd\r\ne",
                 '\t',
                 false,
                 {{"1", "2"}, {"a", "b"}, {"c", ""}, {"d", ""}, {"e", ""}},
                 0},
        // "§" in UTF-8 is C2 A7; "©" (C2 A9) shares its first byte and stays in its cell.
        FillCase{"utf8Delimiter",
                 "Name§Ort\r\nBob©§Köln§x\r\n",
                 FieldDelimiter::FromText("§", true).value(),
                 true,
                 {{"Name", "Ort", ""}, {"Bob©", "Köln", "x"}, {"", "", ""}},
                 1},
        FillCase{"empty", "", ',', true, {{""}, {""}}, 0},
        FillCase{"onlyLineEnd", "\r\n", ',', false, {{"1"}, {""}}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextGridRefresh, KeepsTheOpeningTitlesAndShowsALaterBlocksFirstLine) {
    TextGrid grid = Opened("Name,Age\r\nBob,42\r\n", ',', true);
    grid.Fill("Carl,7,x\r\nDora,9\r\n", ',', true, true);
    EXPECT_EQ(Shown(grid), (std::vector<std::vector<std::string>>{
                               {"Name", "Age"}, {"Carl", "7"}, {"Dora", "9"}}));
    EXPECT_EQ(grid.HeaderText(), "Name,Age");
    EXPECT_EQ(grid.HeaderOffset(), 0);
    EXPECT_EQ(grid.EditorLine(1), 0);
    // Back on the first block the header line is hidden again.
    grid.Fill("Name,Age\r\nBob,42\r\n", ',', true, true);
    EXPECT_EQ(grid.Cell(1, 1), "Bob");
    EXPECT_EQ(grid.EditorLine(1), 1);

    // A first fill takes the new first line as the header text.
    grid.Fill("Id|Sum\nA|1\n", '|', false, true);
    EXPECT_EQ(grid.HeaderText(), "Id|Sum");
    EXPECT_EQ(grid.Title(2), "Sum");
}

TEST(TextGridRefresh, WithoutTheHeaderFlagKeepsTheHeaderTextsFieldCount) {
    TextGrid grid = Opened("a,b\r\n", ',', false);
    grid.Fill("c,d,e\r\nf\r\n", ',', true, false);
    // The later block's first line is cut to the opening's two columns; its third field is kept
    // and shows once a later line adds the column.
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Cell(3, 1), "e");
    EXPECT_EQ(grid.Title(3), "3");
}

TEST(TextGridCells, PrefixLeadsToTheFieldOnTheEditorLine) {
    TextGrid grid = Opened("Name,Age,City\r\nBob,42,Rome\r\nAl\r\n", ',', true);
    EXPECT_EQ(grid.EditorLine(1), 1);
    EXPECT_EQ(grid.PrefixLength(1, 1), 0);
    EXPECT_EQ(grid.PrefixLength(2, 1), 4);  // after "Bob,"
    EXPECT_EQ(grid.PrefixLength(3, 1), 7);
    // Cells beyond a line's fields count as empty cells followed by the delimiter.
    EXPECT_EQ(grid.PrefixLength(3, 2), 4);  // "Al,,"

    // An edited cell counts with its new text, a delimiter typed into it included.
    grid.SetCell(1, 1, "Bo,b");
    EXPECT_EQ(grid.Cell(1, 1), "Bo,b");
    EXPECT_EQ(grid.Cell(2, 1), "42");
    EXPECT_EQ(grid.PrefixLength(3, 1), 8);
    grid.SetCell(3, 2, "x");
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.Cell(3, 2), "x");
    EXPECT_EQ(grid.PrefixLength(3, 2), 4);
}

// A delimiter of several bytes counts with all of them before a cell, and pads a short line
// with whole delimiters.
TEST(TextGridCells, AUtf8DelimiterCountsWithAllItsBytes) {
    const FieldDelimiter section = FieldDelimiter::FromText("§", true).value();
    TextGrid grid = Opened("a§b§c\r\nd\r\n", section, false);
    EXPECT_EQ(grid.PrefixLength(3, 1), 6);  // "a§b§"
    EXPECT_EQ(grid.PrefixLength(3, 2), 5);  // "d§§"
    const FieldSpan middle = FindFieldSpan("a§bb§c", 3, section);
    EXPECT_EQ(std::make_pair(middle.start, middle.length),
              std::make_pair(std::size_t{3}, std::size_t{2}));
    const FieldSpan padded = FindFieldSpan("d", 5, section);
    EXPECT_EQ(std::make_pair(padded.start, padded.padding),
              std::make_pair(std::size_t{1}, std::size_t{2}));
    grid.SetCell(1, 1, "xyz");
    EXPECT_EQ(grid.PrefixLength(3, 1), 8);  // "xyz§b§"
}

struct SpanCase {
    std::string line;
    std::size_t start;
    FieldSpan span;
};

class FieldSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(FieldSpanTest, ReachesTheNextDelimiterOrTheLineEnd) {
    const auto& c = GetParam();
    const FieldSpan span = FindFieldSpan(c.line, c.start, ',');
    EXPECT_EQ(span.start, c.span.start);
    EXPECT_EQ(span.length, c.span.length);
    EXPECT_EQ(span.padding, c.span.padding);
}

INSTANTIATE_TEST_SUITE_P(Lines, FieldSpanTest,
                         ::testing::Values(SpanCase{"a,bc,d", 2, {2, 2, 0}},
                                           SpanCase{"a,,d", 2, {2, 0, 0}},  // empty middle field
                                           SpanCase{"a,bc", 2, {2, 2, 0}},  // last field
                                           SpanCase{"a,", 2, {2, 0, 0}},
                                           SpanCase{"abc", 0, {0, 3, 0}},
                                           SpanCase{"a", 4, {1, 0, 3}},  // short line: padded
                                           SpanCase{"", 0, {0, 0, 0}}));

TEST(TextGridCopy, JoinsCellsWithTabsAndEndsEveryLineWithCrLf) {
    const TextGrid grid = Opened("Name,Age,City\r\nBob,42,Rome\r\nEve,,Oslo\r\n", ',', true);
    EXPECT_EQ(grid.CopyText(1, 1, 2, 2, false), "Bob\t42\r\nEve\t\r\n");
    EXPECT_EQ(grid.CopyText(2, 1, 3, 1, true), "Age\tCity\r\n42\tRome\r\n");
    // With the fixed row and column selected, the row numbers and titles are copied as cells.
    EXPECT_EQ(grid.CopyText(0, 0, 1, 2, false), "\tName\r\n1\tBob\r\n2\tEve\r\n");
    EXPECT_EQ(grid.CopyText(0, 0, 1, 0, true), "\tName\r\n\tName\r\n");
}

TEST(TextGridWidths, GrowWithTheLongestTextUpToFiveHundred) {
    const std::string longField(80, 'x');
    const TextGrid grid = Opened("id,name,note\r\n7,,abc\r\n1234," + longField + "\r\n", ',', true);
    EXPECT_EQ(grid.RequestedWidth(1, 9), 4 * 9);    // "1234"
    EXPECT_EQ(grid.RequestedWidth(2, 9), 500);      // 80 characters ask for 720
    EXPECT_EQ(grid.RequestedWidth(3, 10), 4 * 10);  // the title "note" is the longest
    const TextGrid empties = Opened("a,\r\n", ',', false);
    EXPECT_EQ(empties.RequestedWidth(2, 8), 8);  // an empty cell counts as one character
    EXPECT_EQ(empties.RequestedWidth(9, 8), 0);
}

TEST(GridDelimiterChoices, MapToTheirCharacters) {
    using C = GridDelimiterChoice;
    EXPECT_EQ(GridDelimiter(C::None, ";"), ',');
    EXPECT_EQ(GridDelimiter(C::Comma, ";"), ',');
    EXPECT_EQ(GridDelimiter(C::Tab, ""), '\t');
    EXPECT_EQ(GridDelimiter(C::Pipe, ""), '|');
    EXPECT_EQ(GridDelimiter(C::Tilde, ""), '~');
    EXPECT_EQ(GridDelimiter(C::Custom, ";x"), ';');
    EXPECT_EQ(GridDelimiter(C::Custom, ""), ',');
    // The first character of the box: in a UTF-8 text all its bytes, else its first byte.
    EXPECT_EQ(GridDelimiter(C::Custom, "§;", true).Bytes(), "§");
    EXPECT_EQ(GridDelimiter(C::Custom, "§", false).Bytes(), "\xC2");
    EXPECT_EQ(GridDelimiter(C::Tab, "§", true), '\t');
}

TEST(FirstLineOfText, EndsAtAnyLineEnd) {
    EXPECT_EQ(FirstLine("a,b\r\nc"), "a,b");
    EXPECT_EQ(FirstLine("a,b\rc"), "a,b");
    EXPECT_EQ(FirstLine("a,b\nc"), "a,b");
    EXPECT_EQ(FirstLine("a,b"), "a,b");
    EXPECT_EQ(FirstLine(""), "");
}

}  // namespace
}  // namespace quodex
