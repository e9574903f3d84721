/*
 * Pins the offset format's small language by parsing a format string and comparing the text it
 * writes. A leading "-" pads with zeros, "!" writes upper-case digits, the radix stands in hex
 * before the colon, and prefix and suffix lie around the bar. Thus "!10:$|h" writes 0xAB as
 * "$ABh", and "8:|" writes 8 as "10".
 */
#include "hex/offset_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quodex::testing {
namespace {

struct OffsetCase {
    const char* format;
    std::uint64_t offset;
    std::uint64_t dataSize;
    const char* text;
};

class OffsetFormatTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetFormatTest, WritesTheOffsetAsTheFormatReads) {
    const OffsetCase& c = GetParam();
    Result<OffsetFormat> format = OffsetFormat::Parse(c.format);
    ASSERT_TRUE(format) << format.error();
    EXPECT_EQ(format.value().Format(c.offset, c.dataSize), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OffsetFormatTest,
    ::testing::Values(
        // The hex window's setting: at least 8 digits, more once the data needs them.
        OffsetCase{"-!10:0x|", 0, 40, "0x00000000"}, OffsetCase{"-!10:0x|", 0x1A, 40, "0x0000001A"},
        OffsetCase{"-!10:0x|", 0xFFFFFFF0, 0xFFFFFFFF, "0xFFFFFFF0"},
        OffsetCase{"-!10:0x|", 0x10, 0x100000000, "0x000000010"},
        OffsetCase{"-!10:0x|", 0x10000000000, 0x10000000001, "0x10000000000"},
        OffsetCase{"-!10:0x|", UINT64_MAX, UINT64_MAX, "0xFFFFFFFFFFFFFFFF"},
        OffsetCase{"-10:0x|", 0xAB, 40, "0x000000ab"}, OffsetCase{"!10:$|h", 0xAB, 40, "$ABh"},
        OffsetCase{"-A:|", 1234, 99999999999, "00000001234"}, OffsetCase{"8:|", 8, 40, "10"},
        OffsetCase{"!10:", 0, 0, "0"}));

TEST(OffsetFormat, TheDefaultIsTheWindowsSetting) {
    Result<OffsetFormat> parsed = OffsetFormat::Parse(kDefaultOffsetFormat);
    ASSERT_TRUE(parsed);
    const OffsetFormat plain;
    for (const std::uint64_t size : {std::uint64_t{0}, std::uint64_t{40}, std::uint64_t{1} << 40})
        EXPECT_EQ(plain.Format(size / 2, size), parsed.value().Format(size / 2, size));
    // The width follows the data size itself, not the last offset: 1 << 32 is 0x100000000, nine
    // digits, although its last offset fits in eight.
    EXPECT_EQ(plain.Digits(40), 8);
    EXPECT_EQ(plain.Digits(std::uint64_t{1} << 32), 9);
}

// Radixes 1 and 0x11 fall outside the accepted range, the colon is required, and "!" before "-" is
// refused because the flags have a fixed order.
TEST(OffsetFormat, ARadixItCannotReadIsNoFormat) {
    for (const char* bad : {"-!10", "-!:0x|", "-!1:0x|", "-!11:0x|", "-!G:0x|", "!-10:0x|", ""}) {
        Result<OffsetFormat> parsed = OffsetFormat::Parse(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_EQ(parsed.error(), "\"" + std::string(bad) + "\" is not an offset format.");
    }
}

}  // namespace
}  // namespace quodex::testing
