/*
 * Reads the offset column's format string into an OffsetFormat and writes offsets with it. Parse
 * cuts the string at the first colon: flags and radix come from the left part, prefix and suffix
 * from the right. Format takes its least width from Digits and fills in the digits from the right.
 */
#include "hex/offset_format.h"

#include <algorithm>
#include <charconv>

namespace quodex {

namespace {

constexpr int kLeastPaddedDigits = 8;

int DigitsOf(std::uint64_t value, unsigned radix) {
    int digits = 1;
    while (value >= radix) {
        value /= radix;
        ++digits;
    }
    return digits;
}

Failure NotAFormat(std::string_view format) {
    return Failure{"\"" + std::string(format) + "\" is not an offset format."};
}

}  // namespace

Result<OffsetFormat> OffsetFormat::Parse(std::string_view format) {
    OffsetFormat parsed;
    const std::size_t colon = format.find(':');
    if (colon == std::string_view::npos)
        return NotAFormat(format);
    std::string_view number = format.substr(0, colon);
    const std::string_view texts = format.substr(colon + 1);
    // The minus comes off before the exclamation mark, so "!-10:" fails: from_chars takes no sign
    // for an unsigned number.
    parsed.padded_ = number.starts_with('-');
    if (parsed.padded_)
        number.remove_prefix(1);
    parsed.upperCase_ = number.starts_with('!');
    if (parsed.upperCase_)
        number.remove_prefix(1);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), parsed.radix_, 16);
    // The check of end refuses characters left after the radix, such as the x of "0x10".
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        parsed.radix_ < 2 || parsed.radix_ > 16)
        return NotAFormat(format);
    const std::size_t bar = texts.find('|');
    parsed.prefix_ = std::string(texts.substr(0, bar));
    if (bar != std::string_view::npos)
        parsed.suffix_ = std::string(texts.substr(bar + 1));
    return parsed;
}

int OffsetFormat::Digits(std::uint64_t dataSize) const {
    return padded_ ? std::max(kLeastPaddedDigits, DigitsOf(dataSize, radix_)) : 1;
}

std::string OffsetFormat::Format(std::uint64_t offset, std::uint64_t dataSize) const {
    const char* const digitsOf = upperCase_ ? "0123456789ABCDEF" : "0123456789abcdef";
    // An offset that needs more digits than the padding widens the number instead of losing its
    // leading digits. The width is at least 1, so offset 0 still writes a "0".
    const int digits = std::max(Digits(dataSize), DigitsOf(offset, radix_));
    std::string number(static_cast<std::size_t>(digits), '0');
    for (std::size_t at = number.size(); offset > 0; offset /= radix_)
        number[--at] = digitsOf[offset % radix_];
    return prefix_ + number + suffix_;
}

}  // namespace quodex
