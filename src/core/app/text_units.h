#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quodex {

// The length of the valid UTF-8 sequence that starts text (1 to 4), or 0 when none does: no
// overlong forms, no UTF-16 surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text);

// The code point of UTF-8 text starting at byte i and its length in bytes. A byte that starts
// no valid sequence stands for itself (read as Latin-1) and is one byte long, so no byte of a
// text that is not UTF-8 is lost.
std::pair<std::uint32_t, std::size_t> Utf8CodePointAt(const std::string& text, std::size_t i);

// text with "&", "<", ">" and '"' written as entities, for HTML and XML.
std::string MarkupEscaped(const std::string& text);

}  // namespace quodex
