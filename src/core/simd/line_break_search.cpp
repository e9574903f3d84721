/*
 * Finds the first CR or LF by comparing whole vectors and turning the result into a bit mask,
 * whose lowest set bit is the nearest match. FindLineBreak picks the widest step at run time. Each
 * vector loop runs only while a full step is left and hands the rest to the next narrower search,
 * down to single bytes, so nothing at or past end is read. The end that FindScalar returns when it
 * finds nothing passes up unchanged as the answer.
 */
#include "simd/line_break_search.h"

#include <immintrin.h>

#include <cstdint>

#include "simd/vector_width.h"

namespace quodex {

namespace {

const char* FindScalar(const char* p, const char* end) {
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n')
            return p;
    }
    return end;
}

const char* FindSse2(const char* p, const char* end) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        // Bit i stands for p[i], so a mask of binary 1100 means the break is at p + 2. The test
        // must come first: __builtin_ctz is undefined for 0.
        if (mask)
            return p + __builtin_ctz(mask);
        p += 16;
    }
    return FindScalar(p, end);
}

// The target attribute lets this one function use AVX2 while the rest of the file stays runnable
// without it, so it may be called only after the width check.
__attribute__((target("avx2"))) const char* FindAvx2(const char* p, const char* end) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    while (end - p >= 64) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        __m256i ma = _mm256_or_si256(_mm256_cmpeq_epi8(a, cr), _mm256_cmpeq_epi8(a, lf));
        __m256i mb = _mm256_or_si256(_mm256_cmpeq_epi8(b, cr), _mm256_cmpeq_epi8(b, lf));
        // The low half holds bytes 0 to 31, the high half 32 to 63: a match at p[40] is bit 8 of
        // mb and bit 40 here.
        std::uint64_t mask =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(ma)) |
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(mb)))
             << 32);
        if (mask)
            return p + __builtin_ctzll(mask);
        p += 64;
    }
    // At most 63 bytes are left: up to three steps of 16, then up to 15 single bytes.
    return FindSse2(p, end);
}

}  // namespace

const char* FindLineBreak(const char* p, const char* end) {
    return CurrentVectorWidth() >= VectorWidth::Avx2 ? FindAvx2(p, end) : FindSse2(p, end);
}

}  // namespace quodex
