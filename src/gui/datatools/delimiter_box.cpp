/*
 * Turns a dialog's text into the bytes a document stores for the delimiter, or into a message
 * saying why it cannot.
 */
#include "datatools/delimiter_box.h"

#include <QByteArray>

namespace quodex::gui {

Result<FieldDelimiter> BoxDelimiter(const QString& text, bool singleByte) {
    // An unpaired surrogate has no valid encoding and would be replaced in conversion.
    if (!text.isValidUtf16())
        return Failure{kDelimiterNotOneCharacterText};
    QByteArray bytes;
    if (singleByte) {
        for (const QChar c : text) {
            // Latin-1 ends at 0xFF: "é" becomes the byte E9 here, but C3 A9 in UTF-8.
            if (c.unicode() > 0xFF)
                return Failure{kDelimiterNotInCharacterSetText};
        }
        bytes = text.toLatin1();
    } else {
        bytes = text.toUtf8();
    }
    const std::optional<FieldDelimiter> delimiter = FieldDelimiter::FromText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), !singleByte);
    if (!delimiter)
        return Failure{kDelimiterNotOneCharacterText};
    return *delimiter;
}

}  // namespace quodex::gui
