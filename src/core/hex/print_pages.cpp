/*
 * Splits a range of bytes into printed rows and pages, and fills in the header or footer pattern
 * of a page. Pages count from 1, and the row and page counts are worked out from the range's
 * length.
 */
#include "hex/print_pages.h"

#include <algorithm>

namespace quodex {

// At least 1 each, as both are divided by below.
HexPages::HexPages(std::uint64_t start, std::uint64_t length, int bytesPerRow, int rowsPerPage)
    : start_(start),
      length_(length),
      bytesPerRow_(std::max(bytesPerRow, 1)),
      rowsPerPage_(std::max(rowsPerPage, 1)) {}

std::uint64_t HexPages::RowCount() const {
    const auto perRow = static_cast<std::uint64_t>(bytesPerRow_);
    // Rounds up: 33 bytes at 16 a row take 3 rows, and no bytes take none.
    return (length_ + perRow - 1) / perRow;
}

std::uint64_t HexPages::PageCount() const {
    const auto perPage = static_cast<std::uint64_t>(rowsPerPage_);
    // An empty range still has one page, on which RowsOn answers 0.
    return std::max<std::uint64_t>(1, (RowCount() + perPage - 1) / perPage);
}

std::uint64_t HexPages::FirstOffsetOf(std::uint64_t page) const {
    const std::uint64_t row =
        (std::max<std::uint64_t>(page, 1) - 1) * static_cast<std::uint64_t>(rowsPerPage_);
    // A page past the last gives the end of the range.
    return std::min(End(), start_ + row * static_cast<std::uint64_t>(bytesPerRow_));
}

int HexPages::RowsOn(std::uint64_t page) const {
    if (page < 1 || page > PageCount())
        return 0;
    const std::uint64_t firstRow = (page - 1) * static_cast<std::uint64_t>(rowsPerPage_);
    const std::uint64_t rows = RowCount();
    if (firstRow >= rows)
        return 0;
    // With 100 rows at 60 a page, page 2 has 40.
    return static_cast<int>(std::min<std::uint64_t>(rowsPerPage_, rows - firstRow));
}

PageLine ExpandPageLine(std::string_view pattern, std::string_view fileName, std::uint64_t page) {
    std::string parts[3];
    int part = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only the first two bars separate; a third is plain text. "%F||Page %p" on page 3 of
        // a.bin gives "a.bin", nothing and "Page 3". Inserted names are not scanned again, so a
        // bar in one stays.
        if (c == '|' && part < 2) {
            ++part;
        } else if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'F') {
            parts[part] += fileName;
            ++i;
        } else if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'p') {
            parts[part] += std::to_string(page);
            ++i;
        } else {
            parts[part] += c;
        }
    }
    return {parts[0], parts[1], parts[2]};
}

}  // namespace quodex
