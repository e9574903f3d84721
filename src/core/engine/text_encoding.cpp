#include "engine/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace quodex {

std::string_view TextEncodingCaption(TextEncoding encoding) {
    return encoding == TextEncoding::Latin1 ? "Latin-1" : "UTF-8";
}

namespace {

// Eight bytes at a time while they are all ASCII, which most text is.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes, bool cutShort) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    for (;;) {
        p = SkipAscii(p, end);
        if (p == end)
            return true;
        const unsigned char lead = *p;
        std::size_t length;
        // The allowed range of the second byte narrows for E0, ED, F0 and F4 (Unicode table 3-7).
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        const std::size_t left = static_cast<std::size_t>(end - p);
        for (std::size_t k = 1; k < length; ++k) {
            if (k >= left)
                return cutShort;
            const unsigned char c = p[k];
            if (k == 1 ? (c < low || c > high) : !IsContinuation(c))
                return false;
        }
        p += length;
    }
}

TextEncoding DetectTextEncoding(std::string_view firstBlock, bool cutShort) {
    if (firstBlock.substr(0, 3) == "\xEF\xBB\xBF")
        return TextEncoding::Utf8;
    return IsWellFormedUtf8(firstBlock, cutShort) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

}  // namespace quodex
