/*
 * Checks three small helpers on plain values: colour fields and HTML codes, the text of the column
 * ruler, and help page paths. None of the tests needs a file.
 */
#include <gtest/gtest.h>

#include "peripherals/color_code.h"
#include "peripherals/column_ruler.h"
#include "peripherals/help_topics.h"

namespace quodex::testing {
namespace {

// Numbers keep their low eight bits, so 300 becomes 44 and -1 becomes 255; other text counts as 0.
TEST(ColorCode, FieldsAndCodesConvertBothWays) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
             {"255", 255}, {"300", 44}, {"0", 0}, {"abc", 0}, {"", 0}, {"12x", 0}, {"-1", 255}})
        EXPECT_EQ(ColorFieldValue(text), value) << text;
    EXPECT_EQ(HtmlColorCode({255, 128, 0}), "#FF8000");
    EXPECT_EQ(HtmlColorCode({ColorFieldValue("300"), 0, 15}), "#2C000F");

    EXPECT_EQ(ParseHtmlColorCode("#00ff7f").value(), (RgbColor{0, 255, 127}));
    // Each # is dropped wherever it stands, leaving 0A0B0C. A code that is too short leaves an
    // empty pair, which the error quotes.
    EXPECT_EQ(ParseHtmlColorCode("##0A#0B0C").value(), (RgbColor{10, 11, 12}));
    for (const auto& [code, error] : std::vector<std::pair<std::string, std::string>>{
             {"#zz0000", "'zz' is not a valid integer value"},
             {"#00g100", "'g1' is not a valid integer value"},
             {"#0000", "'' is not a valid integer value"}}) {
        Result<RgbColor> parsed = ParseHtmlColorCode(code);
        ASSERT_FALSE(parsed.ok()) << code;
        EXPECT_EQ(parsed.error(), error);
    }
}

// Only the marks are cut to the width: 24 columns give 24 marks, but the numbers run on to finish
// 25.
TEST(ColumnRuler, EachNumberEndsOverItsColumn) {
    const ColumnRulerTexts texts = BuildColumnRuler(24);
    EXPECT_EQ(texts.numbers, "....5...10...15...20...25");
    EXPECT_EQ(texts.marks, ".2.4.6.8.|.2.4.6.8.|.2.4");
    const ColumnRulerTexts wide = BuildColumnRuler(105);
    EXPECT_EQ(wide.numbers.substr(95, 10), "..100..105");
    EXPECT_EQ(wide.numbers.find("100"), 97u);  // "100" ends in column 100
    EXPECT_EQ(wide.marks[99], '|');
    EXPECT_EQ(BuildColumnRuler(0).numbers, "");
}

TEST(HelpTopics, PagesLiveInTheProgramsHelpFolder) {
    EXPECT_EQ(HelpTopicPath("/opt/quodex/", "index.html"), "/opt/quodex/help/index.html");
    EXPECT_EQ(ScriptingHelpTopicPath("/opt/quodex/", "index.html"),
              "/opt/quodex/help/scripting/index.html");
}

}  // namespace
}  // namespace quodex::testing
