/*
 * Checks how a line is cut into fields and which texts are accepted as a delimiter. A
 * parameterized test runs each line through both forms of SplitFields, the one returning strings
 * and the one filling a caller's vector of views, and holds them to the same expected fields. A
 * further test refills one vector to show that its storage survives. The last compares FromText,
 * which refuses a text that is not exactly one character, with FirstOf, which takes a leading
 * character or byte from such a text.
 */
#include "datatools/split_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quodex {
namespace {

FieldDelimiter Utf8(std::string_view character) {
    // A refused character makes value() throw, so a mistyped case cannot run with some other
    // delimiter.
    return FieldDelimiter::FromText(character, true).value();
}

struct SplitCase {
    std::string line;
    FieldDelimiter delimiter;
    std::vector<std::string> fields;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, CutsAtEveryDelimiterWithoutQuotingOrTrimming) {
    const auto& c = GetParam();
    // n delimiters give n + 1 fields, as "a,b," gives three with the last one empty; only the
    // empty line breaks this, giving none.
    EXPECT_EQ(SplitFields(c.line, c.delimiter), c.fields);

    // The view form gives the same fields, as views into the line itself.
    std::vector<std::string_view> views{"stale"};
    SplitFields(c.line, c.delimiter, views);
    // Has to stop the test on a mismatch, because the loop indexes c.fields by the number of
    // views.
    ASSERT_EQ(views.size(), c.fields.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i], c.fields[i]);
        // Empty fields are held to this too: the last view of "a,b," starts at offset 4, the
        // line's end, which the upper bound still admits.
        EXPECT_GE(views[i].data(), c.line.data());
        EXPECT_LE(views[i].data() + views[i].size(), c.line.data() + c.line.size());
    }
}

// In the stray-byte case the line is C2 C2 A7 78 C2: the first C2 fails to match, yet the search
// must try again at the very next byte to find the delimiter.
INSTANTIATE_TEST_SUITE_P(Lines, SplitFieldsTest,
                         ::testing::Values(SplitCase{"", ',', {}},
                                           SplitCase{"whole line", ',', {"whole line"}},
                                           SplitCase{"a,b,c", ',', {"a", "b", "c"}},
                                           SplitCase{"a,,b", ',', {"a", "", "b"}},
                                           SplitCase{"a,b,", ',', {"a", "b", ""}},
                                           SplitCase{",", ',', {"", ""}},
                                           SplitCase{",a", ',', {"", "a"}},
                                           SplitCase{" \"x,y\" , z", ',', {" \"x", "y\" ", " z"}},
                                           SplitCase{"a\tb,c\t", '\t', {"a", "b,c", ""}},
                                           SplitCase{std::string("a\0b", 3), '\0', {"a", "b"}},
                                           // "§" in UTF-8 is C2 A7, "©" is C2 A9: a character
                                           // that shares the delimiter's first byte stays whole.
                                           SplitCase{"a©b§§c§", Utf8("§"), {"a©b", "", "c", ""}},
                                           SplitCase{"\xC2§x\xC2", Utf8("§"), {"\xC2", "x\xC2"}},
                                           SplitCase{"1😀2", Utf8("😀"), {"1", "2"}},
                                           // "§" of a single-byte code page is one byte.
                                           SplitCase{"a\xA7§", '\xA7', {"a", "\xC2", ""}}));

TEST(SplitFieldsReuse, RefillingKeepsTheCallersStorage) {
    std::vector<std::string_view> fields;
    SplitFields("1|2|3|4|5|6|7|8", '|', fields);
    // Taken after eight fields, so the refill with two fits; an equal capacity and address then
    // show that nothing was reallocated.
    const auto capacity = fields.capacity();
    const auto* storage = fields.data();
    SplitFields("x|y", '|', fields);
    EXPECT_EQ(fields, (std::vector<std::string_view>{"x", "y"}));
    EXPECT_EQ(fields.capacity(), capacity);
    EXPECT_EQ(fields.data(), storage);
}

// A delimiter is one character: one byte, or in a UTF-8 text one whole valid sequence.
TEST(FieldDelimiterText, IsTakenOnlyWhenItIsOneCharacter) {
    struct Case {
        std::string text;
        bool utf8;
        std::optional<std::string> bytes;  // nullopt: refused
        std::string first;                 // what FirstOf takes; empty: nothing
    };
    const std::vector<Case> cases = {
        {",", true, ",", ","},
        {"\t", false, "\t", "\t"},
        {"§", true, "§", "§"},
        {"€", true, "€", "€"},
        {"😀", true, "😀", "😀"},
        {"\xA7", false, "\xA7", "\xA7"},
        {"\xA7", true, "\xA7", "\xA7"},  // a lone byte is a character of some code page
        {"§", false, std::nullopt, "\xC2"},
        {"ab", true, std::nullopt, "a"},
        {"§;", true, std::nullopt, "§"},
        {"\xC2\x41", true, std::nullopt, "\xC2"},          // no continuation byte
        {"\xE0\x80\xAF", true, std::nullopt, "\xE0"},      // overlong
        {"\xED\xA0\x80", true, std::nullopt, "\xED"},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", true, std::nullopt, "\xF4"},  // beyond U+10FFFF
        {"", true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text) + (c.utf8 ? " utf8" : " single-byte"));
        const std::optional<FieldDelimiter> d = FieldDelimiter::FromText(c.text, c.utf8);
        EXPECT_EQ(d.has_value(), c.bytes.has_value());
        // The check above does not end the test, so this keeps an unexpected refusal from
        // dereferencing an empty optional.
        if (d && c.bytes) {
            EXPECT_EQ(d->Bytes(), *c.bytes);
        }
        // For "§;" this gives "§", while the overlong E0 80 AF falls back to its first byte, E0.
        const std::optional<FieldDelimiter> first = FieldDelimiter::FirstOf(c.text, c.utf8);
        EXPECT_EQ(first ? std::string(first->Bytes()) : std::string(), c.first);
    }
}

}  // namespace
}  // namespace quodex
