#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hex/char_translation.h"
#include "hex/offset_format.h"

namespace quodex::gui {

// What the hex view shows on one row, as it paints it.
struct HexRowText {
    QString offset;
    // Two upper-case digits a byte, a blank between bytes: "00 1F A0".
    QString hex;
    // One character a byte, through the translation.
    QString characters;
    // False when the row's bytes could not be read: only the offset is shown.
    bool readable = true;
};

// The text of the row starting at rowOffset that holds bytes (none past the end of the data).
HexRowText MakeRowText(const OffsetFormat& format, CharTranslation translation,
                       std::uint64_t rowOffset, std::span<const std::uint8_t> bytes,
                       std::uint64_t dataSize);

// Two upper-case digits a byte, separated by blanks when spaced.
QString HexDigits(std::span<const std::uint8_t> bytes, bool spaced);
// The bytes of hexadecimal digits, blanks and line ends between them ignored; none for any
// other character, an odd count of digits or no digits at all.
std::optional<std::vector<std::uint8_t>> DecodeHexDigits(QStringView text);

// The text bytes stand for through translation (see TextOfBytes), and back.
QString TranslatedText(CharTranslation translation, std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> TranslatedBytes(CharTranslation translation,
                                                         QStringView text);

}  // namespace quodex::gui
