/*
 * Turns typed text into a delimiter and searches byte ranges for it. FromText relies on FirstOf
 * and refuses text with bytes left over, while Find is the search that the field cutters build on.
 */
#include "datatools/field_delimiter.h"

#include <cstring>

namespace quodex {

std::optional<FieldDelimiter> FieldDelimiter::FromText(std::string_view text, bool utf8) {
    std::optional<FieldDelimiter> first = FirstOf(text, utf8);
    if (!first || first->Size() != text.size())
        return std::nullopt;
    return first;
}

std::optional<FieldDelimiter> FieldDelimiter::FirstOf(std::string_view text, bool utf8) {
    if (text.empty())
        return std::nullopt;
    FieldDelimiter delimiter(text[0]);
    if (utf8) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length > 1) {
            std::memcpy(delimiter.bytes_, text.data(), length);
            delimiter.size_ = length;
        }
    }
    return delimiter;
}

const char* FieldDelimiter::Find(const char* from, const char* end) const {
    // The first byte picks a candidate and memcmp confirms the rest. With fewer than size_ bytes
    // left after a hit, the search ends, because a later hit would have even less room.
    for (;;) {
        const void* hit = std::memchr(from, bytes_[0], static_cast<std::size_t>(end - from));
        if (!hit)
            return end;
        const char* at = static_cast<const char*>(hit);
        if (size_ == 1)
            return at;
        if (static_cast<std::size_t>(end - at) < size_)
            return end;
        if (std::memcmp(at + 1, bytes_ + 1, size_ - 1) == 0)
            return at;
        from = at + 1;
    }
}

}  // namespace quodex
