#include "simd/byte_scan.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace quodex {

namespace {

// How common a byte is in text files, higher for more common: a guess that serves to choose
// which two bytes of a needle to look for first, so that few candidates need comparing.
constexpr std::array<unsigned char, 256> MakeByteCommonness() {
    std::array<unsigned char, 256> rank{};
    for (int c = 0; c < 256; ++c)
        rank[c] = c < 128 ? 60 : 20;
    for (int c = 'a'; c <= 'z'; ++c)
        rank[c] = 150;
    for (const char c : std::string_view("etaoinsrhl"))
        rank[static_cast<unsigned char>(c)] = 200;
    for (int c = 'A'; c <= 'Z'; ++c)
        rank[c] = 110;
    for (int c = '0'; c <= '9'; ++c)
        rank[c] = 160;
    for (const char c : std::string_view(".,:;-_/=\"()[]<>"))
        rank[static_cast<unsigned char>(c)] = 140;
    rank[' '] = 255;
    rank['\t'] = 170;
    return rank;
}

constexpr std::array<unsigned char, 256> kCommonness = MakeByteCommonness();

// Where to look first in needle (size >= 2): its rarest byte, and the rarest of the bytes far
// from it, as neighbouring letters come in pairs ("qu") far more often than their rarity says.
// A second byte equal to the first tells little, so a different one is preferred.
void ChooseProbes(std::string_view needle, std::size_t& lo, std::size_t& hi) {
    const auto rank = [&](std::size_t i) {
        return kCommonness[static_cast<unsigned char>(needle[i])];
    };
    std::size_t a = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        if (rank(i) < rank(a))
            a = i;
    }
    const std::size_t far = std::max<std::size_t>(1, (needle.size() - 1) / 2);
    std::size_t b = needle.size();
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if ((i > a ? i - a : a - i) < far)
            continue;
        if (b == needle.size()) {
            b = i;
            continue;
        }
        const bool differs = needle[i] != needle[a];
        const bool bDiffers = needle[b] != needle[a];
        if ((differs && !bDiffers) || (differs == bDiffers && rank(i) < rank(b)))
            b = i;
    }
    lo = std::min(a, b);
    hi = std::max(a, b);
}

// Whether the bytes at candidate are the needle; with kFold, ASCII letters of the text are
// taken in lower case (the needle is given in lower case).
template <bool kFold>
bool IsNeedleAt(const char* candidate, std::string_view needle) {
    if constexpr (!kFold) {
        return std::memcmp(candidate, needle.data(), needle.size()) == 0;
    } else {
        for (std::size_t i = 0; i < needle.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(candidate[i]);
            const unsigned char lower = c >= 'A' && c <= 'Z' ? c + 32 : c;
            if (lower != static_cast<unsigned char>(needle[i]))
                return false;
        }
        return true;
    }
}

template <bool kFold>
const char* FindTail(const char* p, const char* end, std::string_view needle) {
    if (end - p < static_cast<std::ptrdiff_t>(needle.size()))
        return nullptr;
    if constexpr (!kFold) {
        return static_cast<const char*>(
            ::memmem(p, static_cast<std::size_t>(end - p), needle.data(), needle.size()));
    } else {
        for (const char* last = end - needle.size(); p <= last; ++p) {
            if (IsNeedleAt<true>(p, needle))
                return p;
        }
        return nullptr;
    }
}

// Setting bit 5 of every byte turns an ASCII capital into its small letter; other bytes may
// meet too, which only adds candidates that the comparison then drops.
constexpr char kCaseBit = 0x20;

template <bool kFold>
const char* FindBytesSse2(const char* p, const char* end, std::string_view needle, std::size_t lo,
                          std::size_t hi) {
    const __m128i fold = _mm_set1_epi8(kFold ? kCaseBit : 0);
    const __m128i first = _mm_set1_epi8(static_cast<char>(needle[lo] | (kFold ? kCaseBit : 0)));
    const __m128i second = _mm_set1_epi8(static_cast<char>(needle[hi] | (kFold ? kCaseBit : 0)));
    const std::size_t m = needle.size();
    // Sixteen candidate starts a step, each compared over m bytes (hi < m, so the loads fit).
    const std::size_t reach = m + 15;
    while (static_cast<std::size_t>(end - p) >= reach) {
        const __m128i a =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + lo)), fold);
        const __m128i b =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + hi)), fold);
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        while (mask) {
            const char* candidate = p + __builtin_ctz(mask);
            if (IsNeedleAt<kFold>(candidate, needle))
                return candidate;
            mask &= mask - 1;
        }
        p += 16;
    }
    return FindTail<kFold>(p, end, needle);
}

// The first candidate of mask (bit k: a start at block + k) that is the needle, or nullptr.
template <bool kFold>
const char* VerifyCandidates(const char* block, unsigned long long mask, std::string_view needle) {
    for (; mask; mask &= mask - 1) {
        const char* candidate = block + __builtin_ctzll(mask);
        if (IsNeedleAt<kFold>(candidate, needle))
            return candidate;
    }
    return nullptr;
}

__attribute__((target("avx2"))) inline __m256i LoadOr(const char* at, __m256i bits) {
    return _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), bits);
}

template <bool kFold>
__attribute__((target("avx2"))) const char* FindBytesAvx2(const char* p, const char* end,
                                                          std::string_view needle, std::size_t lo,
                                                          std::size_t hi) {
    const __m256i fold = _mm256_set1_epi8(kFold ? kCaseBit : 0);
    const __m256i first = _mm256_set1_epi8(static_cast<char>(needle[lo] | (kFold ? kCaseBit : 0)));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(needle[hi] | (kFold ? kCaseBit : 0)));
    // Two blocks a step: candidates are rare, so one test serves both.
    while (static_cast<std::size_t>(end - p) >= needle.size() + 63) {
        const __m256i a = _mm256_and_si256(_mm256_cmpeq_epi8(LoadOr(p + lo, fold), first),
                                           _mm256_cmpeq_epi8(LoadOr(p + hi, fold), second));
        const __m256i b = _mm256_and_si256(_mm256_cmpeq_epi8(LoadOr(p + 32 + lo, fold), first),
                                           _mm256_cmpeq_epi8(LoadOr(p + 32 + hi, fold), second));
        if (!_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))) {
            const unsigned long long mask =
                static_cast<unsigned>(_mm256_movemask_epi8(a)) |
                static_cast<unsigned long long>(static_cast<unsigned>(_mm256_movemask_epi8(b)))
                    << 32;
            if (const char* hit = VerifyCandidates<kFold>(p, mask, needle))
                return hit;
        }
        p += 64;
    }
    return FindBytesSse2<kFold>(p, end, needle, lo, hi);
}

// The scalar rule, for the first and last bytes of a stretch.
std::int64_t CountScalar(const char* p, const char* end, bool afterCr) {
    std::int64_t count = 0;
    for (; p < end; ++p) {
        count += *p == '\r' || (*p == '\n' && !afterCr);
        afterCr = *p == '\r';
    }
    return count;
}

// The vector loops compare each block with the same block one byte earlier, so the byte before
// a block is always read; the first byte is counted on its own to make that byte part of the
// stretch.
std::int64_t CountSse2(const char* p, const char* end, bool afterCr) {
    if (p == end)
        return 0;
    std::int64_t count = CountScalar(p, p + 1, afterCr);
    ++p;
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        // Byte counters in vector lanes, added up before any can pass 255.
        std::size_t blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 16, 255);
        __m128i counters = _mm_setzero_si128();
        for (; blocks > 0; --blocks, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
            const __m128i ends =
                _mm_or_si128(_mm_cmpeq_epi8(v, crs),
                             _mm_andnot_si128(_mm_cmpeq_epi8(before, crs), _mm_cmpeq_epi8(v, lfs)));
            counters = _mm_sub_epi8(counters, ends);
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
    return count + CountScalar(p, end, p[-1] == '\r');
}

__attribute__((target("avx2"))) std::int64_t CountAvx2(const char* p, const char* end,
                                                       bool afterCr) {
    if (p == end)
        return 0;
    std::int64_t count = CountScalar(p, p + 1, afterCr);
    ++p;
    const __m256i crs = _mm256_set1_epi8('\r');
    const __m256i lfs = _mm256_set1_epi8('\n');
    while (end - p >= 32) {
        std::size_t blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 32, 255);
        __m256i counters = _mm256_setzero_si256();
        for (; blocks > 0; --blocks, p += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
            const __m256i ends = _mm256_or_si256(
                _mm256_cmpeq_epi8(v, crs),
                _mm256_andnot_si256(_mm256_cmpeq_epi8(before, crs), _mm256_cmpeq_epi8(v, lfs)));
            counters = _mm256_sub_epi8(counters, ends);
        }
        const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
        count += _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3);
    }
    return count + CountScalar(p, end, p[-1] == '\r');
}

__attribute__((target("avx512bw,avx512f,popcnt"))) std::int64_t CountAvx512(const char* p,
                                                                            const char* end,
                                                                            bool afterCr) {
    if (p == end)
        return 0;
    std::int64_t count = CountScalar(p, p + 1, afterCr);
    ++p;
    const __m512i crs = _mm512_set1_epi8('\r');
    const __m512i lfs = _mm512_set1_epi8('\n');
    for (; end - p >= 64; p += 64) {
        const __m512i v = _mm512_loadu_si512(p);
        const __m512i before = _mm512_loadu_si512(p - 1);
        const unsigned long long ends =
            _mm512_cmpeq_epi8_mask(v, crs) |
            _mm512_mask_cmpneq_epi8_mask(_mm512_cmpeq_epi8_mask(v, lfs), before, crs);
        count += __builtin_popcountll(ends);
    }
    return count + CountScalar(p, end, p[-1] == '\r');
}

template <bool kFold>
const char* FindNeedle(const char* p, const char* end, std::string_view needle) {
    if (needle.size() == 1 && !kFold)
        return static_cast<const char*>(
            std::memchr(p, needle[0], static_cast<std::size_t>(end - p)));
    if (needle.size() == 1)
        return FindTail<true>(p, end, needle);
    std::size_t lo = 0;
    std::size_t hi = 1;
    ChooseProbes(needle, lo, hi);
    // The AVX2 search was measured faster than a 512-bit one on a processor that splits 512-bit
    // operations in two, and as fast on others.
    return CurrentVectorWidth() >= VectorWidth::Avx2 ? FindBytesAvx2<kFold>(p, end, needle, lo, hi)
                                                     : FindBytesSse2<kFold>(p, end, needle, lo, hi);
}

}  // namespace

const char* FindBytes(const char* p, const char* end, std::string_view needle) {
    return FindNeedle<false>(p, end, needle);
}

const char* FindBytesIgnoringAsciiCase(const char* p, const char* end,
                                       std::string_view lowerNeedle) {
    return FindNeedle<true>(p, end, lowerNeedle);
}

std::int64_t CountLineEnds(const char* p, const char* end, bool afterCr) {
    switch (CurrentVectorWidth()) {
        case VectorWidth::Avx512:
            return CountAvx512(p, end, afterCr);
        case VectorWidth::Avx2:
            return CountAvx2(p, end, afterCr);
        default:
            return CountSse2(p, end, afterCr);
    }
}

const char* FindLastLineBreak(const char* p, const char* end) {
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, crs), _mm_cmpeq_epi8(v, lfs))));
        if (mask)
            return end - 16 + (31 - __builtin_clz(mask));
        end -= 16;
    }
    while (end > p) {
        --end;
        if (*end == '\r' || *end == '\n')
            return end;
    }
    return nullptr;
}

}  // namespace quodex
