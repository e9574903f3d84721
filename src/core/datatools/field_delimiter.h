#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/text_encoding.h"

namespace quodex {

// Refusal of a delimiter text that is not one character.
inline constexpr const char* kDelimiterNotOneCharacterText = "The delimiter must be one character";

// The one character that cuts a line into fields, as the bytes it is written with: one byte in
// a single-byte text, or in a UTF-8 text the whole sequence of a character (up to four bytes),
// so that no field is cut in the middle of a character. A multi-byte delimiter is always a
// valid UTF-8 sequence: its first byte never occurs inside it again, so a search that fails
// part-way can go on from the byte that failed.
class FieldDelimiter {
  public:
    // A single byte: every delimiter of a single-byte text, and the ASCII ones of any text.
    constexpr FieldDelimiter(char byte = ',') : bytes_{byte, 0, 0, 0} {}

    // The delimiter text stands for when it is exactly one character: a single byte (whatever
    // the encoding, so a byte of a single-byte code page can be given anywhere), or in a UTF-8
    // text one complete, valid UTF-8 sequence. nullopt for an empty text or more than that.
    static std::optional<FieldDelimiter> FromText(std::string_view text, bool utf8);
    // The first character of text, as FromText takes it; in a UTF-8 text whose first bytes are
    // no valid sequence, the first byte. nullopt for an empty text.
    static std::optional<FieldDelimiter> FirstOf(std::string_view text, bool utf8);

    std::string_view Bytes() const { return {bytes_, size_}; }
    std::size_t Size() const { return size_; }

    // Where the next delimiter starts in [from, end); end when there is none.
    const char* Find(const char* from, const char* end) const;

    friend bool operator==(const FieldDelimiter& a, const FieldDelimiter& b) {
        return a.Bytes() == b.Bytes();
    }

  private:
    char bytes_[4];
    std::size_t size_ = 1;
};

}  // namespace quodex
