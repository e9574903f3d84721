#include "datatools/field_delimiter.h"

#include <cstring>

namespace quodex {

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms, and no UTF-16 surrogates.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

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
