/*
 * Decodes and encodes UTF-8 one code point at a time, and builds character counts, offsets and
 * case mapping on top. DecodeUtf8 alone decides how far a position moves, so CharCount, CharOffset
 * and MapText agree on where characters begin even in malformed text. UpperText and LowerText
 * share MapText, which works byte by byte on pure ASCII and otherwise decodes, maps and encodes
 * again. No state is kept between calls.
 */
#include "vbscript/vb_text.h"

#include <cstdint>
#include <cstring>

#include "vbscript/vb_convert_support.h"

namespace quodex::vb {

using detail::Lower;

bool IsAscii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::size_t i = 0;
    // The mask tests the top bit of eight bytes at once, so byte order does not matter; memcpy
    // allows the load from an unaligned address.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & 0x8080808080808080ull) != 0) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    // Ends even on malformed input, because DecodeUtf8 moves pos by at least one byte; a stray
    // byte counts as one character.
    while (pos < text.size()) {
        DecodeUtf8(text, &pos);
        ++count;
    }
    return count;
}

std::size_t CharOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < index && pos < text.size(); ++k) {
        DecodeUtf8(text, &pos);
    }
    return pos;
}

// The caller must keep *pos below text.size(); it is not checked here.
char32_t DecodeUtf8(std::string_view text, std::size_t* pos) {
    std::size_t i = *pos;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        *pos = i + 1;
        return lead;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upward only code points past
    // 0x10FFFF, so they are single bytes, like a continuation byte without a lead.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                                                        : 1;
    if (length == 1 || i + length > text.size()) {
        *pos = i + 1;
        return lead;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 A9
    // gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        // A broken sequence gives up only its lead, so the bytes after it are decoded afresh: E2
        // 41 42 reads as 0xE2, 'A', 'B'.
        if (!IsContinuation(text[i + k])) {
            *pos = i + 1;
            return lead;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    *pos = i + length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// Latin Extended-A pairs letters as (upper, lower) from an even or an odd code point.
bool PairedFromEven(char32_t c) {
    // The gaps are deliberate exclusions: 0x130 and 0x131 pair with ASCII letters, which would
    // change the byte length, and 0x138 has no partner.
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool PairedFromOdd(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 0x20;
    }
    if (c < 0xB5) {
        return c;
    }
    // 0xF7 is the division sign, and 0x3C2, the final sigma, would land on the unassigned 0x3A2.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Both small sigmas share this capital, so lowering it again gives 0x3C3, not the final form.
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    // The lower letter is the odd one in the first group (0x101 to 0x100) and the even one in the
    // second (0x13A to 0x139).
    if ((PairedFromEven(c) && (c & 1) == 1) || (PairedFromOdd(c) && (c & 1) == 0)) {
        return c - 1;
    }
    return c;
}

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 0x20;
    }
    if (c < 0xC0) {
        return c;
    }
    // The first range needs no lower bound, as everything below 0xC0 has returned already; 0xD7 is
    // the multiplication sign.
    if ((c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if ((PairedFromEven(c) && (c & 1) == 0) || (PairedFromOdd(c) && (c & 1) == 1)) {
        return c + 1;
    }
    return c;
}

template <class Map>
std::string MapText(std::string_view text, char (*ascii)(char), Map map) {
    std::string out(text);
    if (IsAscii(text)) {
        for (char& c : out) {
            c = ascii(c);
        }
        return out;
    }
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = DecodeUtf8(text, &pos);
        // A stray byte decodes as itself; it is no letter to map.
        char32_t m = (c >= 0x80 && pos - start == 1) ? c : map(c);
        // Copying the source bytes keeps a stray byte as it was; AppendUtf8 would turn a lone 0xE9
        // into C3 A9.
        if (m == c) {
            out.append(text, start, pos - start);
        } else {
            AppendUtf8(out, m);
        }
    }
    return out;
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

}  // namespace

std::string UpperText(std::string_view text) {
    return MapText(text, UpperAscii, UpperChar);
}

std::string LowerText(std::string_view text) {
    return MapText(text, Lower, LowerChar);
}

}  // namespace quodex::vb
