#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

struct RgbColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RgbColor&) const = default;
};

// A colour field as typed: an integer, of which only the lowest 8 bits count (300 is 44); text
// that is no integer reads 0.
int ColorFieldValue(const std::string& text);

// "#RRGGBB" in upper-case hexadecimal.
std::string HtmlColorCode(const RgbColor& color);

// The colour of an HTML code: every "#" taken out, then characters 1-2, 3-4 and 5-6 read as
// hexadecimal red, green and blue. A part that is not hexadecimal fails with
// "'<part>' is not a valid integer value".
Result<RgbColor> ParseHtmlColorCode(const std::string& code);

}  // namespace quodex
