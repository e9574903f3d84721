// Built for AVX2 (as every kernel is: by its target in the source, never by a build flag) and
// called only when the kernels may use it (see CurrentVectorWidth).

#include <immintrin.h>

#pragma GCC target("avx2")

// Sets bit i of cr or lf where p[i] is a CR or an LF: "ab\r\n" at p gives bit 2 in cr and bit 3 in
// lf. It reads 64 bytes whatever they hold, so the kernels check the room first. The casts through
// uint32_t matter because movemask returns a signed int: a CR at byte 31 would otherwise spread
// its sign over the marks of bytes 32 to 63. The kernel header expands this macro, so it must be
// defined before that include.
#define QUODEX_LOAD_MASKS(p, cr, lf)                                                           \
    do {                                                                                       \
        const __m256i crv = _mm256_set1_epi8('\r');                                            \
        const __m256i lfv = _mm256_set1_epi8('\n');                                            \
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));                   \
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>((p) + 32));            \
        cr = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, crv))) |     \
             (static_cast<std::uint64_t>(                                                      \
                  static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, crv)))) \
              << 32);                                                                          \
        lf = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lfv))) |     \
             (static_cast<std::uint64_t>(                                                      \
                  static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lfv)))) \
              << 32);                                                                          \
    } while (0)

#include "simd/line_end_kernel.h"
#include "simd/line_end_kernels.h"

namespace quodex::simd {

// Finding fewer than *lines does not mean the range holds no more: up to 63 bytes at its end, or
// 64 with crOnly, are left unexamined for the caller.
const char* SkipLineEndsAvx2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines) {
    return SkipLineEndsKernel(p, end, lfEnds, crOnly, lines);
}

// The rule decides what breaks a stretch: with lfEnds a chunk holding any CR, else one holding an
// unpaired CR or LF. A chunk starting "a\r\nb\r\n" yields 3 and 6 under the CR LF rule and stops
// at once under the LF rule.
std::size_t RegularLineEndsAvx2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds) {
    return lfEnds ? RegularLfLineEndsKernel(p, end, ends, maxEnds)
                  : RegularLineEndsKernel(p, end, ends, maxEnds);
}

std::int64_t CountLineEndsAvx2(const char* p, const char* end, bool crBefore, char next,
                               bool lfEnds, bool crOnly) {
    return CountLineEndsKernel(p, end, crBefore, next, lfEnds, crOnly);
}

const char* FindLineEndAvx2(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                            bool crOnly, std::int64_t* k) {
    return FindLineEndKernel(p, end, crBefore, next, lfEnds, crOnly, k);
}

// With lfEnds and *lines at 2, a long enough stretch starting "a\nb\nc\n" answers p + 4, just past
// the second LF.
const char* RegularLinesAvx2(const char* p, const char* end, bool lfEnds, std::int64_t* lines) {
    return RegularLinesKernel(p, end, lfEnds, lines);
}

}  // namespace quodex::simd
