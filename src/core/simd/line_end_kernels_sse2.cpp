#include <emmintrin.h>

// Gathers the 64 bits from four loads of 16 bytes: an LF at p[35] is bit 3 of the third load and
// lands on bit 35. Each part is widened to 64 bits before the shift, which reaches 48 and would
// overrun an int. cr and lf are cleared first because the kernels pass them in uninitialised and
// the loop only ORs into them.
#define QUODEX_LOAD_MASKS(p, cr, lf)                                                     \
    do {                                                                                 \
        const __m128i crv = _mm_set1_epi8('\r');                                         \
        const __m128i lfv = _mm_set1_epi8('\n');                                         \
        cr = 0;                                                                          \
        lf = 0;                                                                          \
        for (int i = 0; i < 4; ++i) {                                                    \
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>((p) + 16 * i)); \
            cr |= static_cast<std::uint64_t>(                                            \
                      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crv))))  \
                  << (16 * i);                                                           \
            lf |= static_cast<std::uint64_t>(                                            \
                      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfv))))  \
                  << (16 * i);                                                           \
        }                                                                                \
    } while (0)

#include "simd/line_end_kernel.h"
#include "simd/line_end_kernels.h"

namespace quodex::simd {

const char* SkipLineEndsSse2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines) {
    return SkipLineEndsKernel(p, end, lfEnds, crOnly, lines);
}

std::size_t RegularLineEndsSse2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds) {
    return lfEnds ? RegularLfLineEndsKernel(p, end, ends, maxEnds)
                  : RegularLineEndsKernel(p, end, ends, maxEnds);
}

// Covers the whole range, short tail included: of 130 bytes, two chunks go through the masks and
// the last 2 are read singly. A final chunk of exactly 64 is read singly too, as the mask loop
// wants one byte more to look ahead.
std::int64_t CountLineEndsSse2(const char* p, const char* end, bool crBefore, char next,
                               bool lfEnds, bool crOnly) {
    return CountLineEndsKernel(p, end, crBefore, next, lfEnds, crOnly);
}

// *k must be at least 1: with 0 the first chunk would count as holding the match even if it has no
// mark.
const char* FindLineEndSse2(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                            bool crOnly, std::int64_t* k) {
    return FindLineEndKernel(p, end, crBefore, next, lfEnds, crOnly, k);
}

const char* RegularLinesSse2(const char* p, const char* end, bool lfEnds, std::int64_t* lines) {
    return RegularLinesKernel(p, end, lfEnds, lines);
}

}  // namespace quodex::simd
