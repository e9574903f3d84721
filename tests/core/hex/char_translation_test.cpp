/*
 * Checks how bytes become characters and characters become bytes under five translations. A table
 * pins the character shown for chosen bytes, and two round trips then take all 256 byte values
 * through each translation and back. The two trips differ: ShownCharacter gives a dot for what the
 * column cannot show, while TextOfBytes keeps controls so that copied text can return to the same
 * bytes. The last tests cover characters that have no byte and the lookup of translations by name.
 */
#include "hex/char_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quodex::testing {
namespace {

struct ShownCase {
    CharTranslation translation;
    std::uint8_t byte;
    char32_t shown;
};

class TranslationShownCharacterTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TranslationShownCharacterTest, ShowsTheCharacterOfTheByteOrADot) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownCharacter(c.translation, c.byte), c.shown);
}

using T = CharTranslation;
// Many rows sit at the borders between shown and unshown, such as 0x1F and 0x20 or 0x7E and 0x7F.
// One byte can differ widely: 0xE9 is é in Windows, Z in Bcd and a dot in Ascii. A dot expected at
// Bcd 0x4B is the real character, while the one at 0x25 stands for a control.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TranslationShownCharacterTest,
    ::testing::Values(
        // Controls never show: line ends and tabs would break the column.
        ShownCase{T::Windows, 0x00, U'.'}, ShownCase{T::Windows, 0x09, U'.'},
        ShownCase{T::Windows, 0x0A, U'.'}, ShownCase{T::Windows, 0x7F, U'.'},
        ShownCase{T::Windows, 0x20, U' '}, ShownCase{T::Windows, 0x41, U'A'},
        ShownCase{T::Windows, 0x7E, U'~'}, ShownCase{T::Windows, 0x80, U'€'},
        ShownCase{T::Windows, 0x81, U'.'}, ShownCase{T::Windows, 0x8A, U'Š'},
        ShownCase{T::Windows, 0x9F, U'Ÿ'}, ShownCase{T::Windows, 0xA9, U'©'},
        ShownCase{T::Windows, 0xE9, U'é'}, ShownCase{T::Windows, 0xFF, U'ÿ'},
        ShownCase{T::Macintosh, 0x0D, U'.'}, ShownCase{T::Macintosh, 0x41, U'A'},
        ShownCase{T::Macintosh, 0x80, U'Ä'}, ShownCase{T::Macintosh, 0x8E, U'é'},
        ShownCase{T::Macintosh, 0xA5, U'•'}, ShownCase{T::Macintosh, 0xB0, U'∞'},
        ShownCase{T::Macintosh, 0xDB, U'€'}, ShownCase{T::Macintosh, 0xF0, U'\uF8FF'},
        ShownCase{T::Macintosh, 0xFF, U'ˇ'}, ShownCase{T::Dos, 0x01, U'.'},
        ShownCase{T::Dos, 0x7A, U'z'}, ShownCase{T::Dos, 0x80, U'Ç'}, ShownCase{T::Dos, 0x9E, U'₧'},
        ShownCase{T::Dos, 0xB3, U'│'}, ShownCase{T::Dos, 0xC9, U'╔'}, ShownCase{T::Dos, 0xE1, U'ß'},
        ShownCase{T::Dos, 0xFE, U'■'}, ShownCase{T::Ascii, 0x1F, U'.'},
        ShownCase{T::Ascii, 0x20, U' '}, ShownCase{T::Ascii, 0x7E, U'~'},
        ShownCase{T::Ascii, 0x7F, U'.'}, ShownCase{T::Ascii, 0x80, U'.'},
        ShownCase{T::Ascii, 0xE9, U'.'}, ShownCase{T::Bcd, 0x40, U' '},
        ShownCase{T::Bcd, 0x4B, U'.'}, ShownCase{T::Bcd, 0x5B, U'$'}, ShownCase{T::Bcd, 0x81, U'a'},
        ShownCase{T::Bcd, 0xC1, U'A'}, ShownCase{T::Bcd, 0xE9, U'Z'}, ShownCase{T::Bcd, 0xF0, U'0'},
        ShownCase{T::Bcd, 0xF9, U'9'}, ShownCase{T::Bcd, 0x25, U'.'},
        ShownCase{T::Bcd, 0x41, U'\u00A0'}));

class TranslationRoundTrip : public ::testing::TestWithParam<CharTranslation> {};

// Every character the column shows, typed, gives back its byte; what it shows as a dot types
// as the dot's own byte.
TEST_P(TranslationRoundTrip, TypedCharactersGiveTheBytesShown) {
    const CharTranslation translation = GetParam();
    // Counted in an int, because a std::uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const char32_t shown = ShownCharacter(translation, byte);
        const std::optional<std::uint8_t> typed = ByteOfCharacter(translation, shown);
        ASSERT_TRUE(typed) << "byte " << value;
        // Many bytes share the dot, so a dot cannot lead back to the byte it came from. Windows
        // 0x00 shows as a dot, and typing that dot need only give some byte that shows as a dot
        // too. The dot's own byte also takes this branch.
        if (shown != kUnshownByte)
            EXPECT_EQ(*typed, byte) << "byte " << value;
        else
            EXPECT_EQ(ShownCharacter(translation, *typed), kUnshownByte) << "byte " << value;
    }
}

// Text copied from the column pastes back as the same bytes, controls included, wherever the
// translation has a character for every byte.
TEST_P(TranslationRoundTrip, TextOfAllBytesPastesBackAsTheSameBytes) {
    const CharTranslation translation = GetParam();
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    const std::u32string text = TextOfBytes(translation, all);
    // One character for each byte, so an index into the text is also an index into the bytes.
    ASSERT_EQ(text.size(), all.size());
    const std::optional<std::vector<std::uint8_t>> back = BytesOfText(translation, text);
    // BytesOfText gives nothing if a single character has no byte, so this already covers all 256
    // characters.
    ASSERT_TRUE(back);
    if (translation == CharTranslation::Ascii) {
        // The upper half has no character: it comes back as dots.
        EXPECT_EQ(std::vector<std::uint8_t>(back->begin(), back->begin() + 0x80),
                  std::vector<std::uint8_t>(all.begin(), all.begin() + 0x80));
        EXPECT_EQ(back->at(0xE9), '.');
    } else {
        // Holds for Windows too, where 0x81 shows as a dot: in the text it needs a character of
        // its own, or it would come back as another byte.
        EXPECT_EQ(*back, all);
    }
}

// GoogleTest accepts only letters, digits and underscores here. Four of the names come straight
// from CharTranslationName, so renaming one of those to something with a space would break the
// test names.
std::string TranslationTestName(const ::testing::TestParamInfo<CharTranslation>& param) {
    return param.param == CharTranslation::Ascii ? "Ascii"
                                                 : std::string(CharTranslationName(param.param));
}

INSTANTIATE_TEST_SUITE_P(All, TranslationRoundTrip,
                         ::testing::Values(T::Windows, T::Macintosh, T::Dos, T::Ascii, T::Bcd),
                         TranslationTestName);

TEST(CharTranslation, TextWithACharacterOfNoByteGivesNoBytes) {
    // The line end passes as the bytes 13 and 10, although the column would show both as dots.
    EXPECT_EQ(BytesOfText(T::Windows, U"a€\r\n"), (std::vector<std::uint8_t>{'a', 0x80, 13, 10}));
    EXPECT_EQ(BytesOfText(T::Macintosh, U"é"), (std::vector<std::uint8_t>{0x8E}));
    EXPECT_EQ(BytesOfText(T::Bcd, U"A1"), (std::vector<std::uint8_t>{0xC1, 0xF1}));
    // One character without a byte refuses the whole text; the "caf" before it is not returned.
    EXPECT_FALSE(BytesOfText(T::Ascii, U"café"));
    EXPECT_FALSE(BytesOfText(T::Windows, U"Ω"));
    EXPECT_FALSE(ByteOfCharacter(T::Dos, U'€'));
    EXPECT_EQ(BytesOfText(T::Dos, U""), std::vector<std::uint8_t>{});
}

TEST(CharTranslation, NamesAreTheMenusAndFindTheirTranslation) {
    for (const std::string_view name : kCharTranslationNames) {
        const std::optional<CharTranslation> found = CharTranslationNamed(name);
        ASSERT_TRUE(found) << name;
        // Two names leading to the same translation would fail here, since a translation gives
        // back just one name.
        EXPECT_EQ(CharTranslationName(*found), name);
    }
    EXPECT_EQ(CharTranslationNamed("ASCII"), T::Ascii);
    // The lookup tells capitals from small letters.
    EXPECT_FALSE(CharTranslationNamed("ascii"));
    EXPECT_FALSE(CharTranslationNamed(""));
}

}  // namespace
}  // namespace quodex::testing
