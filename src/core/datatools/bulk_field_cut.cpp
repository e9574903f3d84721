#include "datatools/bulk_field_cut.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lines/line_end_skip.h"

namespace quodex {

namespace {

// Lines are taken only when they end this far before the end of the text: a line's delimiters
// are looked for 64 bytes at a time, and its bytes copied 16 at a time.
constexpr std::size_t kRoom = 128;
// Line ends found per step, so that the lines are still in the cache when they are cut.
constexpr std::size_t kEndsPerStep = 1024;

// Where a delimiter starts among the 64 bytes at p (bit i for p + i), before `to` only. A
// delimiter of several bytes is compared byte by byte at once; it never runs past `to`, as no
// byte of it is a CR or LF, which follow every line's text.
inline std::uint64_t DelimitersAt(const char* p, const char* to, std::string_view d) {
    std::uint64_t found = ~std::uint64_t{0};
    for (std::size_t j = 0; j < d.size(); ++j) {
        const __m128i wanted = _mm_set1_epi8(d[j]);
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j + 16 * i));
            bits |= static_cast<std::uint64_t>(
                        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted))))
                    << (16 * i);
        }
        found &= bits;
    }
    const std::ptrdiff_t left = to - p;
    return left >= 64 ? found : found & ((std::uint64_t{1} << left) - 1);
}

// Copies [from, to) to o. The usual field is a few bytes long and the usual line less than 128,
// so they are copied in one go of a fixed size, which costs less than a loop that stops at the
// exact byte (its end is as good as random); up to 127 bytes too many are read and written,
// which both sides have room for.
template <std::size_t kSteps>
inline void CopyFixed(char* o, const char* from) {
    for (std::size_t i = 0; i < kSteps; ++i)
        std::memcpy(o + 16 * i, from + 16 * i, 16);
}

inline char* Copy(char* o, const char* from, const char* to) {
    const std::size_t n = static_cast<std::size_t>(to - from);
    if (n <= 32) {
        CopyFixed<2>(o, from);
    } else if (n <= 128) {
        CopyFixed<8>(o, from);
    } else {
        for (std::size_t i = 0; i < n; i += 16)
            std::memcpy(o + i, from + i, 16);
    }
    return o + n;
}

}  // namespace

BulkFieldCutter::BulkFieldCutter(const FieldDelimiter& delimiter, int fieldIndex, LineEnds ends)
    : delimiter_(delimiter),
      fieldIndex_(fieldIndex < 0 ? 0 : static_cast<std::size_t>(fieldIndex)),
      ends_(ends) {
    const char first = delimiter.Bytes()[0];
    usable_ = fieldIndex >= 0 && first != '\r' && first != '\n';
    const std::string_view end = LineEndBytes(ends);
    std::memcpy(lineEnd_, end.data(), end.size());
    lineEndSize_ = end.size();
    std::memcpy(tail_, delimiter.Bytes().data(), delimiter.Size());
    std::memcpy(tail_ + delimiter.Size(), end.data(), end.size());
    tailSize_ = delimiter.Size() + end.size();
}

BulkFieldCutter::Cut BulkFieldCutter::Run(std::string_view text, long long maxLines,
                                          char* out) const {
    Cut cut;
    if (!usable_ || text.size() < 2 * kRoom)
        return cut;
    const char* const begin = text.data();
    const char* const limit = begin + text.size() - kRoom;
    const std::string_view d = delimiter_.Bytes();
    const std::size_t k = fieldIndex_;
    std::uint32_t ends[kEndsPerStep];
    char* o = out;
    while (cut.lines < maxLines) {
        // Regular lines only: their line ends are the output's, CR LF or LF alone (see
        // RegularLineEnds), so a line's text ends that many bytes before the next line.
        const char* const from = begin + cut.taken;
        const std::size_t want =
            static_cast<std::size_t>(std::min<long long>(maxLines - cut.lines, kEndsPerStep));
        const std::size_t found = RegularLineEnds(from, limit, ends_, ends, want);
        const char* lineStart = from;
        for (std::size_t n = 0; n < found; ++n) {
            const char* const next = from + ends[n];
            const char* const textEnd = next - lineEndSize_;
            // An empty line has no field at all.
            if (textEnd == lineStart)
                return cut;
            // The removed field starts after k delimiters and ends before the one after them,
            // when there is one; each 64-byte window holds at most that many.
            const char* cutFrom = k == 0 ? lineStart : nullptr;
            const char* cutTo = nullptr;
            std::size_t passed = 0;
            for (const char* w = lineStart; w < textEnd; w += 64) {
                std::uint64_t at = DelimitersAt(w, textEnd, d);
                while (!cutFrom && at) {
                    const char* const delimiter = w + __builtin_ctzll(at);
                    at &= at - 1;
                    if (++passed == k)
                        cutFrom = delimiter + d.size();
                }
                // A delimiter's first byte never occurs inside it, so no bit left in at marks
                // a place inside the one just passed.
                if (cutFrom && at) {
                    cutTo = w + __builtin_ctzll(at) + d.size();
                    break;
                }
            }
            if (!cutFrom)
                return cut;
            o = Copy(o, lineStart, cutFrom);
            if (cutTo) {
                o = Copy(o, cutTo, textEnd);
                std::memcpy(o, tail_, sizeof tail_);
                o += tailSize_;
            } else {
                std::memcpy(o, lineEnd_, sizeof lineEnd_);
                o += lineEndSize_;
            }
            lineStart = next;
            cut.taken = static_cast<std::size_t>(next - begin);
            cut.written = static_cast<std::size_t>(o - out);
            ++cut.lines;
        }
        if (found < want)
            break;
    }
    return cut;
}

}  // namespace quodex
