#pragma once

#include <QString>

#include "common/result.h"
#include "datatools/field_delimiter.h"

namespace quodex::gui {

// Refusal of a delimiter a single-byte document cannot hold.
inline constexpr const char* kDelimiterNotInCharacterSetText =
    "The delimiter must be a character of the document's single-byte character set";

// The delimiter a dialog box's text stands for in a document shown as single bytes (Latin-1)
// or as UTF-8: one character, as all the bytes the document writes it with. Anything else is
// refused with the text to show.
Result<FieldDelimiter> BoxDelimiter(const QString& text, bool singleByte);

// Room for one character in a box: a character beyond the Basic Multilingual Plane takes two
// UTF-16 units.
inline constexpr int kDelimiterBoxLength = 2;

}  // namespace quodex::gui
