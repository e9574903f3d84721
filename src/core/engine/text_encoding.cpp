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
