/*
 * Checks that a bookmark is known by its number, the fourth value of TEdtMark, whatever its other
 * values are.
 */
#include "app/bookmarks.h"

#include <gtest/gtest.h>

namespace quodex::testing {
namespace {

TEST(Bookmarks, KeepOnePerNumberAndFollowTheEditor) {
    Bookmarks marks;
    marks.AddMark(TEdtMark{5, 2, 0, 3, true});
    marks.AddMark(TEdtMark{9, 1, 0, 3, true});  // the stored one stays
    marks.AddMark(TEdtMark{1, 0, 0, 7, true});
    ASSERT_EQ(marks.Count(), 2u);
    EXPECT_EQ(marks.RestoreMarks().front(), (TEdtMark{5, 2, 0, 3, true}));

    // Number 3 takes its new position, 9 was not added before and is ignored, and 7 stays though
    // the list lacks it.
    marks.StoreMarks({TEdtMark{12, 4, 1, 3, false}, TEdtMark{2, 0, 0, 9, true}});
    EXPECT_EQ(marks.RestoreMarks(),
              (std::vector<TEdtMark>{TEdtMark{12, 4, 1, 3, false}, TEdtMark{1, 0, 0, 7, true}}));

    marks.DeleteMark(TEdtMark{0, 0, 0, 5, true});  // none with that number
    marks.DeleteMark(TEdtMark{0, 0, 0, 7, true});
    EXPECT_EQ(marks.RestoreMarks(), (std::vector<TEdtMark>{TEdtMark{12, 4, 1, 3, false}}));
}

}  // namespace
}  // namespace quodex::testing
