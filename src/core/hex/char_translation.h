#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// How the hex window's character column reads bytes, and how text typed or pasted there
// becomes bytes. Every translation is a character set of one byte per character:
// - Windows: code page 1252, the bytes as a Windows program shows them; its five unassigned
//   bytes stand for the C1 controls of their value, as Windows itself maps them.
// - Macintosh: Mac OS Roman (0xDB the euro sign, 0xF0 the Apple logo of the private use area).
// - Dos: code page 437, the IBM PC's.
// - ASCII: 0x00..0x7F; the upper half stands for no character.
// - BCD: EBCDIC, code page 037. The name is IBM's ("Extended Binary Coded Decimal"); reading
//   packed decimal digits instead would need two cells a byte and could not take typed text.
enum class CharTranslation { Windows, Macintosh, Dos, Ascii, Bcd };

// The names the Tools menu offers, in its order.
inline constexpr std::array<std::string_view, 5> kCharTranslationNames = {"Windows", "Macintosh",
                                                                          "Dos", "ASCII", "BCD"};

std::string_view CharTranslationName(CharTranslation translation);
// The translation of that exact name.
std::optional<CharTranslation> CharTranslationNamed(std::string_view name);

// What the column shows for a byte that has no picture: a control, or no character at all.
inline constexpr char32_t kUnshownByte = U'.';

// The character byte stands for, controls included; none for a byte of no character.
std::optional<char32_t> CharacterOfByte(CharTranslation translation, std::uint8_t byte);
// The character the column shows for byte: its character, or kUnshownByte for a control (so
// that tabs and line ends do not move the column) and for a byte of no character.
char32_t ShownCharacter(CharTranslation translation, std::uint8_t byte);
// The byte that stands for character, controls included; none when the translation has none.
std::optional<std::uint8_t> ByteOfCharacter(CharTranslation translation, char32_t character);

// The text bytes stand for, kUnshownByte for a byte of no character. Controls stay themselves,
// so text copied from the column and pasted back gives the same bytes.
std::u32string TextOfBytes(CharTranslation translation, std::span<const std::uint8_t> bytes);
// The bytes of text, or none when a character has no byte in the translation.
std::optional<std::vector<std::uint8_t>> BytesOfText(CharTranslation translation,
                                                     std::u32string_view text);

}  // namespace quodex
