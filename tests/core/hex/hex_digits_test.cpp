/*
 * Checks HexDigitsOf and BytesOfHexDigits against the same five bytes. Writing gives upper-case
 * digits with no separators; reading takes either case and skips blanks and line breaks. Odd digit
 * counts, non-digits and a 0x prefix give nullopt.
 */
#include "hex/hex_digits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quodex::testing {
namespace {

TEST(HexDigits, BytesAndDigitsBothWays) {
    const std::vector<std::uint8_t> abc{0x41, 0x42, 0x43, 0x00, 0xFF};
    EXPECT_EQ(HexDigitsOf(abc), "41424300FF");
    struct Case {
        const char* text;
        std::optional<std::vector<std::uint8_t>> bytes;
    };
    const Case cases[] = {
        {"41424300ff", abc},   {" 41 42\t43 00\r\nFf ", abc}, {"", std::vector<std::uint8_t>{}},
        {"414", std::nullopt}, {"4G", std::nullopt},          {"0x41", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOfHexDigits(c.text), c.bytes) << c.text;
}

}  // namespace
}  // namespace quodex::testing
