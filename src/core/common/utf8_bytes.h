#pragma once

#include <cstddef>
#include <string_view>

namespace quodex {

// Whether a byte continues a UTF-8 character (10xxxxxx) rather than starting one.
inline bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Characters of UTF-8 bytes as an editor shows them: every byte that does not continue a
// character starts one, so a stray byte counts as one character.
inline std::size_t Utf8CharacterCount(std::string_view bytes) {
    std::size_t count = 0;
    for (char c : bytes)
        count += !IsUtf8Continuation(static_cast<unsigned char>(c));
    return count;
}

}  // namespace quodex
