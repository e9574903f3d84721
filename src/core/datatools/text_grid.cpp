/*
 * Holds delimited text for a grid view: the source is stored once, each data line is remembered by
 * offset and length, and cells are cut out on request. Fill resets everything and sets titles,
 * rows, widths and counts in one pass. Edits go into separate per-row field lists, which Cell and
 * PrefixLength consult before the source, so the source stays as it was filled. PrefixLength gives
 * a cell's byte position, and FindFieldSpan turns such a position into the span to replace, with
 * padding where the line is too short.
 */
#include "datatools/text_grid.h"

#include <algorithm>

#include "datatools/split_fields.h"
#include "lines/line_models.h"

namespace quodex {
namespace {

constexpr int kMaxColumnWidth = 500;

// Walks the fields of one line left to right; past the last field every field is empty.
class FieldCursor {
  public:
    // An empty line starts out done, so it has no fields, in agreement with SplitFields.
    FieldCursor(std::string_view line, const FieldDelimiter& delimiter)
        : p_(line.data()),
          end_(line.data() + line.size()),
          delimiter_(delimiter),
          done_(line.empty()) {}

    bool More() const { return !done_; }

    std::string_view Next() {
        if (done_)
            return {};
        const char* cut = delimiter_.Find(p_, end_);
        std::string_view field(p_, static_cast<std::size_t>(cut - p_));
        // Only reaching end_ without a delimiter finishes the walk. After "a," the cursor stands
        // at end_ but is not done, so one more empty field follows.
        if (cut == end_)
            done_ = true;
        else
            p_ = cut + delimiter_.Size();
        return field;
    }

  private:
    const char* p_;
    const char* end_;
    // Held by reference, so the delimiter must outlive the cursor.
    const FieldDelimiter& delimiter_;
    bool done_;
};

}  // namespace

FieldDelimiter GridDelimiter(GridDelimiterChoice choice, std::string_view customBox, bool utf8) {
    switch (choice) {
        case GridDelimiterChoice::Tab:
            return '\t';
        case GridDelimiterChoice::Pipe:
            return '|';
        case GridDelimiterChoice::Tilde:
            return '~';
        case GridDelimiterChoice::Custom:
            return FieldDelimiter::FirstOf(customBox, utf8).value_or(',');
        case GridDelimiterChoice::None:
        case GridDelimiterChoice::Comma:
            break;
    }
    return ',';
}

std::string_view FirstLine(std::string_view text) {
    const char* const begin = text.data();
    const LineCut cut = CutTextLine(begin, begin + text.size());
    return std::string_view(begin, static_cast<std::size_t>(cut.textEnd - begin));
}

FieldSpan FindFieldSpan(std::string_view line, std::size_t start, const FieldDelimiter& delimiter) {
    // The cells beyond a line's fields are empty, so each one short of start is one delimiter.
    if (start > line.size()) {
        // The division rounds up. With a 3-byte line, start 7 and a 2-byte delimiter, (7 - 3 + 2 -
        // 1) / 2 gives 2 padding delimiters.
        const std::size_t size = delimiter.Size();
        return {line.size(), 0, (start - line.size() + size - 1) / size};
    }
    const std::size_t next = line.find(delimiter.Bytes(), start);
    return {start, (next == std::string_view::npos ? line.size() : next) - start, 0};
}

void TextGrid::Fill(std::string source, const FieldDelimiter& delimiter, bool refresh,
                    bool header) {
    source_ = std::move(source);
    delimiter_ = delimiter;
    header_ = header;
    titles_.clear();
    rows_.clear();
    editedRows_.clear();
    longest_.clear();
    // The cached views point into the old source. The new one may sit at the same address, so the
    // cache has to be dropped here and not left to the address check in Cell.
    cutRow_ = 0;
    cutBase_ = nullptr;
    cutFields_.clear();
    columnCount_ = 2;
    rowCount_ = 2;

    std::int64_t lineCount = 0;
    const char* const base = source_.data();
    ForEachLine(source_, [&](std::string_view line) {
        // Offsets, unlike views, stay valid when the grid and its source are copied or moved.
        const LineSpan span{static_cast<std::size_t>(line.data() - base), line.size()};
        if (lineCount++ > 0) {
            const auto fields = static_cast<std::int64_t>(PutRow(span));
            // Column 0 is the fixed one, so a line with 4 fields needs a count of 5.
            if (fields >= columnCount_)
                columnCount_ = fields + 1;
            return;
        }
        if (!refresh && header)
            headerText_ = line;
        std::vector<std::string_view> headerFields;
        SplitFields(headerText_, delimiter_, headerFields);
        columnCount_ =
            std::max<std::int64_t>(2, static_cast<std::int64_t>(headerFields.size()) + 1);
        // Numbered titles run up to the column count itself, one column beyond the last, where
        // the number shows once a later line adds a column.
        titles_.emplace_back();
        if (header_) {
            titles_.insert(titles_.end(), headerFields.begin(), headerFields.end());
        } else {
            for (std::int64_t c = 1; c <= columnCount_; ++c)
                titles_.push_back(std::to_string(c));
        }
        // Titles count towards the widths too, and an empty one counts as one character.
        for (std::size_t c = 1; c < titles_.size(); ++c) {
            if (longest_.size() <= c)
                longest_.resize(c + 1, 0);
            longest_[c] = std::max(longest_[c], std::max<std::size_t>(1, titles_[c].size()));
        }
        // Only the first line is compared with the header text, so a later line equal to it is
        // still data. When the line serves as titles it gets no row, and the offset of 1 keeps
        // EditorLine right.
        const bool isHeader = line == headerText_;
        headerOffset_ = isHeader && header_ ? 1 : 0;
        if (!(isHeader && header_))
            PutRow(span);
    });
    rowCount_ = std::max<std::int64_t>(2, lineCount + 1);
    // Without lines the callback never ran, and the offset of an earlier fill would remain.
    if (lineCount == 0)
        headerOffset_ = 0;
}

std::size_t TextGrid::PutRow(LineSpan line) {
    rows_.push_back(line);
    return Measure(std::string_view(source_).substr(line.offset, line.length));
}

std::size_t TextGrid::Measure(std::string_view line) {
    FieldCursor fields(line, delimiter_);
    std::size_t count = 0;
    for (std::string_view field; fields.More();) {
        field = fields.Next();
        // The count is raised before it is used as an index, because field 1 belongs to column 1
        // and index 0 to the fixed column.
        if (longest_.size() <= ++count)
            longest_.resize(count + 1, 0);
        longest_[count] = std::max(longest_[count], std::max<std::size_t>(1, field.size()));
    }
    return count;
}

std::string_view TextGrid::Line(std::int64_t row) const {
    // A counted row can lack a line: an empty grid still has row 1, and with the header line used
    // as titles the last row has none. Such rows read as empty.
    if (row < 1 || row > static_cast<std::int64_t>(rows_.size()))
        return {};
    const LineSpan& span = rows_[static_cast<std::size_t>(row - 1)];
    return std::string_view(source_).substr(span.offset, span.length);
}

std::string_view TextGrid::Title(std::int64_t column) const {
    if (column < 1 || column >= static_cast<std::int64_t>(titles_.size()))
        return {};
    return titles_[static_cast<std::size_t>(column)];
}

std::string TextGrid::Cell(std::int64_t column, std::int64_t row) const {
    if (row == 0)
        return std::string(Title(column));
    if (column == 0)
        return row >= 1 && row < rowCount_ ? std::to_string(row) : std::string();
    if (column < 0 || row < 0)
        return {};
    // An edited row is answered before the cache is looked at, so SetCell has no need to drop the
    // cached cut.
    if (auto edited = editedRows_.find(row); edited != editedRows_.end()) {
        const auto& fields = edited->second;
        return column <= static_cast<std::int64_t>(fields.size())
                   ? fields[static_cast<std::size_t>(column - 1)]
                   : std::string();
    }
    if (row != cutRow_ || cutBase_ != source_.data()) {
        SplitFields(Line(row), delimiter_, cutFields_);
        cutRow_ = row;
        cutBase_ = source_.data();
    }
    return column <= static_cast<std::int64_t>(cutFields_.size())
               ? std::string(cutFields_[static_cast<std::size_t>(column - 1)])
               : std::string();
}

void TextGrid::SetCell(std::int64_t column, std::int64_t row, std::string_view text) {
    if (column < 1 || row < 1)
        return;
    auto edited = editedRows_.find(row);
    // The first edit of a row copies all its fields into strings of their own; later edits change
    // that copy. Widths and column count stay as Fill left them.
    if (edited == editedRows_.end())
        edited = editedRows_.emplace(row, SplitFields(Line(row), delimiter_)).first;
    auto& fields = edited->second;
    // Editing column 4 of a two-field row also creates an empty field 3.
    if (static_cast<std::int64_t>(fields.size()) < column)
        fields.resize(static_cast<std::size_t>(column));
    fields[static_cast<std::size_t>(column - 1)] = text;
}

std::int64_t TextGrid::PrefixLength(std::int64_t column, std::int64_t row) const {
    std::int64_t length = 0;
    if (auto edited = editedRows_.find(row); edited != editedRows_.end()) {
        const auto& fields = edited->second;
        for (std::int64_t c = 1; c < column; ++c)
            length +=
                (c <= static_cast<std::int64_t>(fields.size())
                     ? static_cast<std::int64_t>(fields[static_cast<std::size_t>(c - 1)].size())
                     : 0) +
                static_cast<std::int64_t>(delimiter_.Size());
        return length;
    }
    // Past the last field Next answers empty, so each missing cell adds just a delimiter. For
    // "ab,c" the prefix of column 4 is 3 + 2 + 1 = 6, two beyond the line's 4 bytes, which
    // FindFieldSpan answers with two padding delimiters.
    FieldCursor fields(Line(row), delimiter_);
    for (std::int64_t c = 1; c < column; ++c)
        length += static_cast<std::int64_t>(fields.Next().size() + delimiter_.Size());
    return length;
}

int TextGrid::RequestedWidth(std::int64_t column, int pointSize) const {
    if (column < 1 || column >= static_cast<std::int64_t>(longest_.size()))
        return 0;
    const std::size_t longest = longest_[static_cast<std::size_t>(column)];
    if (longest == 0)
        return 0;
    // The product is formed in long long and capped before the cast, so a very long field cannot
    // overflow int. 60 characters at 10 points ask for 600 and get 500.
    return static_cast<int>(
        std::min<long long>(kMaxColumnWidth, static_cast<long long>(longest) * pointSize));
}

std::string TextGrid::CopyText(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom, bool withTitles) const {
    std::string text;
    // Going through Cell copies edited texts and leaves cells beyond a line's fields empty. Both
    // bounds are inclusive, and a TAB inside a cell is copied unchanged.
    auto addLine = [&](std::int64_t row) {
        for (std::int64_t c = left; c <= right; ++c) {
            if (c > left)
                text += '\t';
            text += Cell(c, row);
        }
        text += "\r\n";
    };
    if (withTitles)
        addLine(0);
    for (std::int64_t r = top; r <= bottom; ++r)
        addLine(r);
    return text;
}

}  // namespace quodex
