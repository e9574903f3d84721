#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quodex::vb {

// Text as the string functions see it: UTF-8, counted in code points.
bool IsAscii(std::string_view text);
std::size_t CharCount(std::string_view text);
// The byte offset of the character at index (from 0); text.size() past the end.
std::size_t CharOffset(std::string_view text, std::size_t index);
// The code point at text[*pos], advancing *pos; a byte that starts no valid sequence reads as
// itself.
char32_t DecodeUtf8(std::string_view text, std::size_t* pos);
void AppendUtf8(std::string& out, char32_t c);
// UCase and LCase: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters. Each pair
// has the same UTF-8 length, so byte positions in the result match the input's.
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

}  // namespace quodex::vb
