#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quodex {

// The hex window's printing settings.
inline constexpr std::string_view kHexPageHeader = "%F||";
inline constexpr std::string_view kHexPageFooter = "||Page %p";
// Margins in millimetres.
inline constexpr double kHexMarginLeft = 20;
inline constexpr double kHexMarginTop = 15;
inline constexpr double kHexMarginRight = 25;
inline constexpr double kHexMarginBottom = 25;

// How printed bytes fall on pages: the range from start, length bytes long, in rows of
// bytesPerRow, rowsPerPage rows a page. Empty data still prints one page.
class HexPages {
  public:
    HexPages(std::uint64_t start, std::uint64_t length, int bytesPerRow, int rowsPerPage);

    std::uint64_t PageCount() const;
    // Pages are numbered from 1; the first byte and the rows of a page.
    std::uint64_t FirstOffsetOf(std::uint64_t page) const;
    int RowsOn(std::uint64_t page) const;
    std::uint64_t Start() const { return start_; }
    std::uint64_t End() const { return start_ + length_; }
    int BytesPerRow() const { return bytesPerRow_; }

  private:
    std::uint64_t RowCount() const;

    std::uint64_t start_;
    std::uint64_t length_;
    int bytesPerRow_;
    int rowsPerPage_;
};

// A header or footer: "left|centre|right", with %F standing for the file name and %p for the
// page number. A missing part is empty.
struct PageLine {
    std::string left;
    std::string centre;
    std::string right;
    bool operator==(const PageLine&) const = default;
};
PageLine ExpandPageLine(std::string_view pattern, std::string_view fileName, std::uint64_t page);

}  // namespace quodex
