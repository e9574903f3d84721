#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// Bytes as upper-case hexadecimal digits, two per byte, nothing between them ("414243").
std::string HexDigitsOf(std::span<const std::uint8_t> bytes);

// The bytes hexadecimal digits name, blanks between them ignored ("41 42 43", "414243");
// nothing when a character is neither a digit nor a blank or the digits are odd in number.
std::optional<std::vector<std::uint8_t>> BytesOfHexDigits(std::string_view text);

}  // namespace quodex
