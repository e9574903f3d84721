/*
 * Turns bytes into the strings of a hex row and back, for painting, printing and the clipboard.
 * MakeRowText() builds the offset, digits and characters of one row; the other functions convert
 * whole runs of bytes through the digit and translation helpers and hand over Qt strings.
 */
#include "hex/hex_text.h"

#include <QList>
#include <string>

#include "hex/hex_digits.h"

namespace quodex::gui {

namespace {

QString FromUtf32(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// With no bytes the digits and characters stay empty and just the offset is filled in, which
// callers use for unreadable rows.
HexRowText MakeRowText(const OffsetFormat& format, CharTranslation translation,
                       std::uint64_t rowOffset, std::span<const std::uint8_t> bytes,
                       std::uint64_t dataSize) {
    HexRowText row;
    row.offset = QString::fromStdString(format.Format(rowOffset, dataSize));
    row.hex = HexDigits(bytes, true);
    row.characters.reserve(static_cast<qsizetype>(bytes.size()));
    // Every character of the translations is in the basic plane: one QChar a byte.
    for (const std::uint8_t byte : bytes)
        row.characters.append(QChar(static_cast<char16_t>(ShownCharacter(translation, byte))));
    return row;
}

QString HexDigits(std::span<const std::uint8_t> bytes, bool spaced) {
    const std::string digits = HexDigitsOf(bytes);
    if (!spaced)
        return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() * 3));
    // Relies on two digits a byte: "001FA0" becomes "00 1F A0", so byte i starts at character 3 *
    // i.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        if (i > 0)
            text.append(QChar(' '));
        text.append(QChar(digits[i]));
        text.append(QChar(digits[i + 1]));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeHexDigits(QStringView text) {
    std::optional<std::vector<std::uint8_t>> bytes =
        BytesOfHexDigits(text.toString().toStdString());
    // Empty input decodes to no bytes, which counts as a failure here.
    if (bytes && bytes->empty())
        return std::nullopt;
    return bytes;
}

QString TranslatedText(CharTranslation translation, std::span<const std::uint8_t> bytes) {
    return FromUtf32(TextOfBytes(translation, bytes));
}

std::optional<std::vector<std::uint8_t>> TranslatedBytes(CharTranslation translation,
                                                         QStringView text) {
    // Surrogate pairs become one code point each, so a character outside the basic plane is looked
    // up whole.
    const QList<uint> units = text.toUcs4();
    std::u32string characters;
    characters.reserve(static_cast<std::size_t>(units.size()));
    for (const uint unit : units)
        characters.push_back(static_cast<char32_t>(unit));
    return BytesOfText(translation, characters);
}

}  // namespace quodex::gui
