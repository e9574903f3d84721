#include "datatools/split_fields.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

struct SplitCase {
    std::string line;
    char delimiter;
    std::vector<std::string> fields;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, CutsAtEveryDelimiterWithoutQuotingOrTrimming) {
    const auto& c = GetParam();
    EXPECT_EQ(SplitFields(c.line, c.delimiter), c.fields);

    // The view form gives the same fields, as views into the line itself.
    std::vector<std::string_view> views{"stale"};
    SplitFields(c.line, c.delimiter, views);
    ASSERT_EQ(views.size(), c.fields.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i], c.fields[i]);
        EXPECT_GE(views[i].data(), c.line.data());
        EXPECT_LE(views[i].data() + views[i].size(), c.line.data() + c.line.size());
    }
}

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
                                           SplitCase{std::string("a\0b", 3), '\0', {"a", "b"}}));

TEST(SplitFieldsReuse, RefillingKeepsTheCallersStorage) {
    std::vector<std::string_view> fields;
    SplitFields("1|2|3|4|5|6|7|8", '|', fields);
    const auto capacity = fields.capacity();
    const auto* storage = fields.data();
    SplitFields("x|y", '|', fields);
    EXPECT_EQ(fields, (std::vector<std::string_view>{"x", "y"}));
    EXPECT_EQ(fields.capacity(), capacity);
    EXPECT_EQ(fields.data(), storage);
}

}  // namespace
}  // namespace quodex
