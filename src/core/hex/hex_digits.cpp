/*
 * Converts between bytes and hexadecimal text, high digit first in both directions, so decoding
 * what HexDigitsOf writes gives the same bytes back.
 */
#include "hex/hex_digits.h"

#include "common/hex_digit.h"

namespace quodex {

std::string HexDigitsOf(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> BytesOfHexDigits(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // The high digit waiting for its low one, or -1 between bytes. Blanks leave it alone, so "4 1"
    // still gives 0x41.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        const int value = HexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    // A digit still waiting means an odd count.
    if (high >= 0)
        return std::nullopt;
    return bytes;
}

}  // namespace quodex
