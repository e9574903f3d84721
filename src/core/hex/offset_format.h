#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"

namespace quodex {

// The hex window's setting for the offset column.
inline constexpr std::string_view kDefaultOffsetFormat = "-!10:0x|";

// How the offset column writes a row's offset, read from a format of the form
// [-][!]<radix>:<prefix>[|<suffix>]:
//   "-"     pad with zeros to as many digits as the data's size needs, never fewer than 8, so
//           the column keeps one width for the whole data; without it, no padding
//   "!"     upper-case digits; without it, lower case
//   radix   the base, written in hexadecimal ("10" is sixteen, "A" ten, "8" eight)
//   prefix, suffix  text before and after the number
// So "-!10:0x|" writes offset 26 of a 40-byte file as "0x0000001A".
class OffsetFormat {
  public:
    // The default format's reading.
    OffsetFormat() = default;
    static Result<OffsetFormat> Parse(std::string_view format);

    // The digits an offset of data of dataSize bytes is padded to: those of dataSize itself,
    // the end of the data (where bytes are appended), shown on the last row.
    int Digits(std::uint64_t dataSize) const;
    std::string Format(std::uint64_t offset, std::uint64_t dataSize) const;

  private:
    bool padded_ = true;
    bool upperCase_ = true;
    unsigned radix_ = 16;
    std::string prefix_ = "0x";
    std::string suffix_;
};

}  // namespace quodex
