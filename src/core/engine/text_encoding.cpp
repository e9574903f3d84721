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

// Whether the last bytes of a text are a UTF-8 sequence begun and not finished: some continuation
// bytes after them would make a valid sequence.
bool IsCutShortSequence(std::string_view rest) {
    if (rest.size() >= 4)
        return false;
    for (const char second : {'\x80', '\x90', '\xA0'}) {
        char padded[4] = {rest[0], second, '\x80', '\x80'};
        for (std::size_t i = 1; i < rest.size(); ++i)
            padded[i] = rest[i];
        if (Utf8SequenceLength(std::string_view(padded, 4)) > rest.size())
            return true;
    }
    return false;
}

}  // namespace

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

bool IsWellFormedUtf8(std::string_view bytes, bool cutShort) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    for (const unsigned char* p = begin;;) {
        p = SkipAscii(p, end);
        if (p == end)
            return true;
        const std::string_view rest(reinterpret_cast<const char*>(p),
                                    static_cast<std::size_t>(end - p));
        const std::size_t length = Utf8SequenceLength(rest);
        if (length == 0)
            return cutShort && IsCutShortSequence(rest);
        p += length;
    }
}

TextEncoding DetectTextEncoding(std::string_view firstBlock, bool cutShort) {
    if (firstBlock.substr(0, 3) == "\xEF\xBB\xBF")
        return TextEncoding::Utf8;
    return IsWellFormedUtf8(firstBlock, cutShort) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

}  // namespace quodex
