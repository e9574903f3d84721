/*
 * Holds the built-in highlighters in the same order as the option filters, since both are
 * addressed by one index. Component lookup is exact in letter case and answers -1 when nothing
 * matches.
 */
#include "highlighters/builtin_highlighters.h"

#include <gtest/gtest.h>

#include "options/option_controls.h"

namespace quodex {
namespace {

TEST(BuiltInHighlighters, SameOrderAsTheFiltersTheSettingsKeep) {
    auto filters = OptionControls::BuiltInHighlighterFilters();
    auto builtIns = BuiltInHighlighters();
    ASSERT_EQ(builtIns.size(), filters.size());
    for (std::size_t i = 0; i < filters.size(); ++i)
        EXPECT_EQ(builtIns[i].component, filters[i].name) << i;
    EXPECT_EQ(BuiltInIndexOfComponent("CPlusPlus"), 3);
    EXPECT_EQ(BuiltInIndexOfComponent("cplusplus"), -1);
    EXPECT_EQ(builtIns[18].language, "JavaScript");
}

}  // namespace
}  // namespace quodex
