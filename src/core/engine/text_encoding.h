#pragma once

#include <cstddef>
#include <string_view>

#include "app/text_units.h"

namespace quodex {

// How a document's bytes are shown and how typed text becomes bytes. The bytes themselves go in
// and out unchanged whatever the encoding.
enum class TextEncoding { Utf8, Latin1 };

// What the status bar shows: "UTF-8" or "Latin-1".
std::string_view TextEncodingCaption(TextEncoding encoding);

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
// With cutShort, a character begun in the last bytes and not finished counts as well-formed:
// the bytes are the start of something longer.
bool IsWellFormedUtf8(std::string_view bytes, bool cutShort);

// The encoding of a document whose text starts with firstBlock: UTF-8 when it starts with the
// UTF-8 byte-order mark or is well-formed UTF-8 (ASCII is), else Latin-1. cutShort: the file
// goes on after firstBlock.
TextEncoding DetectTextEncoding(std::string_view firstBlock, bool cutShort);

}  // namespace quodex
