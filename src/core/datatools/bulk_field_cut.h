#pragma once

#include <cstddef>
#include <string_view>

#include "datatools/field_delimiter.h"
#include "lines/line_ends.h"

namespace quodex {

// Cuts one field out of many lines of a read buffer at a time, for the plain pass of Delete
// Field over huge files: each line is written as its fields before the removed one with their
// delimiters, then those after it, closed by one more delimiter, then the line end (only the
// line end when the removed field is the last). Lines go through it only while they are
// ordinary: anything that needs the line model's care (a lone CR, a line lacking the field, a
// line running past the bytes at hand) is left where it is for the line-by-line way, which
// writes the same bytes.
class BulkFieldCutter {
  public:
    // What the output must hold beyond the bytes written: copies go in steps of fixed sizes.
    static constexpr std::size_t kOutputSlack = 128;

    // A negative fieldIndex is lacking from every line.
    BulkFieldCutter(const FieldDelimiter& delimiter, int fieldIndex, LineEnds ends);

    // False when no line can go through in bulk: a CR or LF delimiter, or a field no line has.
    bool Usable() const { return usable_; }

    struct Cut {
        std::size_t taken = 0;    // bytes of whole lines cut, line ends included
        std::size_t written = 0;  // bytes written to the output
        long long lines = 0;
    };

    // Cuts up to maxLines whole lines from the start of text, which is a line start, into out;
    // out has room for text.size() + kOutputSlack bytes (a line never grows). Stops before the
    // first line it leaves alone; text's last 200 bytes or so are always left alone.
    Cut Run(std::string_view text, long long maxLines, char* out) const;

  private:
    FieldDelimiter delimiter_;
    std::size_t fieldIndex_ = 0;
    LineEnds ends_ = LineEnds::CrLf;
    bool usable_ = false;
    // The bytes closing a line, stored 8 at a time.
    char tail_[8] = {};  // the delimiter and the line end
    std::size_t tailSize_ = 0;
    char lineEnd_[8] = {};
    std::size_t lineEndSize_ = 0;
};

}  // namespace quodex
