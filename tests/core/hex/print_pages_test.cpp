#include "hex/print_pages.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

TEST(HexPages, RowsAndPagesOfARange) {
    // 1000 bytes in rows of 16 make 63 rows; 50 rows a page make 2 pages, 13 rows on the last.
    HexPages all(0, 1000, 16, 50);
    EXPECT_EQ(all.PageCount(), 2u);
    EXPECT_EQ(all.RowsOn(1), 50);
    EXPECT_EQ(all.RowsOn(2), 13);
    EXPECT_EQ(all.RowsOn(3), 0);
    EXPECT_EQ(all.FirstOffsetOf(2), 800u);
    // A selection prints from its own first byte.
    HexPages selected(5, 20, 16, 50);
    EXPECT_EQ(selected.PageCount(), 1u);
    EXPECT_EQ(selected.RowsOn(1), 2);
    EXPECT_EQ(selected.FirstOffsetOf(1), 5u);
    // Nothing to print still makes a page; a file of gigabytes counts without overflow.
    EXPECT_EQ(HexPages(0, 0, 16, 50).PageCount(), 1u);
    EXPECT_EQ(HexPages(0, std::uint64_t{4} << 30, 16, 64).PageCount(), 4194304u);
}

TEST(HexPages, HeaderAndFooterPatterns) {
    EXPECT_EQ(ExpandPageLine(kHexPageHeader, "/d/a.bin", 3), (PageLine{"/d/a.bin", "", ""}));
    EXPECT_EQ(ExpandPageLine(kHexPageFooter, "/d/a.bin", 3), (PageLine{"", "", "Page 3"}));
    EXPECT_EQ(ExpandPageLine("a|b|c|d", "", 1), (PageLine{"a", "b", "c|d"}));
}

}  // namespace
}  // namespace quodex
