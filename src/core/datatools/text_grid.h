#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "datatools/field_delimiter.h"

namespace quodex {

// The choices of the grid dialog's delimiter list; None is the list with nothing chosen.
enum class GridDelimiterChoice { None, Comma, Tab, Pipe, Tilde, Custom };

// The delimiter a choice stands for; Custom takes the first character of the custom box (in a
// UTF-8 text the whole character), and a comma when the box is empty.
FieldDelimiter GridDelimiter(GridDelimiterChoice choice, std::string_view customBox,
                             bool utf8 = false);

// The first line of a text as the editor holds it (CR LF, LF or CR ends a line).
std::string_view FirstLine(std::string_view text);

// Where a cell's new text goes on an editor line: from start up to the next delimiter or the
// line's end. A line that ends before start gets padding delimiters first (padding counts
// delimiters, not bytes), so the text lands in the field its cell stands for instead of in the
// next line.
struct FieldSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t padding = 0;
};
FieldSpan FindFieldSpan(std::string_view line, std::size_t start, const FieldDelimiter& delimiter);

// The content of the grid view of delimited text, in bytes. Coordinates are the grid's own:
// column 0 holds the row numbers, row 0 the column titles, and data cell (c, r) field c of the
// line shown in row r. Row r shows editor line r - 1 + HeaderOffset() (both counted from 0
// there). Cells are cut from the stored source text when asked for, so a fill costs one pass
// over the text and no memory per cell.
class TextGrid {
  public:
    // The header text: the editor's first line when the view was opened.
    void SetHeaderText(std::string_view text) { headerText_ = text; }
    const std::string& HeaderText() const { return headerText_; }

    // Fills the grid from source. A first fill (not a refresh) with the header flag takes the
    // first line as the header text; a refresh keeps the header text of the opening, so a later
    // block's first line, which differs from it, is shown as data.
    void Fill(std::string source, const FieldDelimiter& delimiter, bool refresh, bool header);

    const std::string& Source() const { return source_; }
    const FieldDelimiter& Delimiter() const { return delimiter_; }
    bool Header() const { return header_; }
    int HeaderOffset() const { return headerOffset_; }
    // Counts that include the fixed column and row.
    std::int64_t ColumnCount() const { return columnCount_; }
    std::int64_t RowCount() const { return rowCount_; }

    // Row 0's text over column (empty for column 0 and for columns without a title).
    std::string_view Title(std::int64_t column) const;
    // Any cell's text, fixed ones included; empty beyond a line's fields.
    std::string Cell(std::int64_t column, std::int64_t row) const;
    // A data cell's new text after the user edited it; later prefixes count it.
    void SetCell(std::int64_t column, std::int64_t row, std::string_view text);

    // Bytes before data cell (column, row) on its editor line: the texts of the cells to its
    // left, each followed by the delimiter's bytes.
    std::int64_t PrefixLength(std::int64_t column, std::int64_t row) const;
    // The editor line (from 0) that data row (from 1) shows.
    std::int64_t EditorLine(std::int64_t row) const { return row - 1 + headerOffset_; }

    // The width a column asks for: the longest text put into it times the font's point size
    // (an empty cell counting as one character), at most 500; 0 when nothing was put into it.
    int RequestedWidth(std::int64_t column, int pointSize) const;

    // The cells of the rectangle, TAB between cells and CR LF after every line; withTitles
    // starts with a line of the row-0 texts of the rectangle's columns.
    std::string CopyText(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, bool withTitles) const;

  private:
    struct LineSpan {
        std::size_t offset;
        std::size_t length;
    };
    // Both answer the line's field count.
    std::size_t PutRow(LineSpan line);
    std::size_t Measure(std::string_view line);
    std::string_view Line(std::int64_t row) const;

    std::string source_;
    FieldDelimiter delimiter_;
    bool header_ = false;
    std::string headerText_;
    int headerOffset_ = 0;
    std::int64_t columnCount_ = 2;
    std::int64_t rowCount_ = 2;
    std::vector<std::string> titles_;  // by column; may reach one column beyond the last
    std::vector<LineSpan> rows_;       // data row r at r - 1
    std::map<std::int64_t, std::vector<std::string>> editedRows_;  // fields by data row
    std::vector<std::size_t> longest_;                             // by column
    // The fields of the row asked for last: a view paints row by row, so a wide row is cut
    // once per paint rather than once per cell.
    // cutBase_ tells whether the views still point into this object's source (a copied or
    // moved grid cuts again).
    mutable std::int64_t cutRow_ = 0;
    mutable const char* cutBase_ = nullptr;
    mutable std::vector<std::string_view> cutFields_;
};

}  // namespace quodex
