/*
 * Searches for a byte string and counts line ends with SSE2 or AVX2, chosen once at start-up by
 * kHasAvx2. FindBytes picks two probe positions in the needle, and the vector loops compare the
 * whole needle just where both probes match. What is too short for a wide step falls through from
 * AVX2 to SSE2 to memmem. The counters work on bit masks of CR and LF and pass on whether the last
 * byte was a CR, so a CR LF split between two blocks, or between a block and the scalar tail,
 * counts once.
 */
#include "search/byte_scan.h"

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace quodex {

namespace {

// How common a byte is in text files, higher for more common: a guess that serves to choose
// which two bytes of a needle to look for first, so that few candidates need comparing.
constexpr std::array<unsigned char, 256> MakeByteCommonness() {
    // Later writes replace earlier ones, so the order matters: 'e' gets 60, then 150 as a letter,
    // and ends at 200 as a frequent one.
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

// The positions of the two rarest bytes of needle (size >= 2), the first before the second;
// a second byte equal to the first tells little, so a different one is preferred.
void ChooseProbes(std::string_view needle, std::size_t& lo, std::size_t& hi) {
    const auto rank = [&](std::size_t i) {
        return kCommonness[static_cast<unsigned char>(needle[i])];
    };
    // The rarest byte, the leftmost one on a tie.
    std::size_t a = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        if (rank(i) < rank(a))
            a = i;
    }
    // Any position other than a will do as a start; this is why the needle needs two bytes.
    std::size_t b = a == 0 ? 1 : 0;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (i == a)
            continue;
        const bool differs = needle[i] != needle[a];
        const bool bDiffers = needle[b] != needle[a];
        // A byte unlike the first probe wins over a rarer one that repeats it. In "zze" a is 0 and
        // b starts at 1, the second 'z'; the 'e' takes over although it is more common, giving lo
        // 0 and hi 2.
        if ((differs && !bDiffers) || (differs == bDiffers && rank(i) < rank(b)))
            b = i;
    }
    lo = a < b ? a : b;
    hi = a < b ? b : a;
}

// Covers the starts the vector loops did not reach; p already stands past the tested ones, so a
// hit here is still the first.
const char* FindTail(const char* p, const char* end, std::string_view needle) {
    if (end - p < static_cast<std::ptrdiff_t>(needle.size()))
        return nullptr;
    return static_cast<const char*>(
        ::memmem(p, static_cast<std::size_t>(end - p), needle.data(), needle.size()));
}

const char* FindBytesSse2(const char* p, const char* end, std::string_view needle, std::size_t lo,
                          std::size_t hi) {
    const __m128i first = _mm_set1_epi8(needle[lo]);
    const __m128i second = _mm_set1_epi8(needle[hi]);
    const std::size_t m = needle.size();
    // Sixteen candidate starts a step, each compared over m bytes (hi < m, so the loads fit).
    const std::size_t reach = m + 15;
    // The last of the sixteen starts is p + 15 and its comparison ends at p + 15 + m, so a shorter
    // rest would be read past end. With m = 3 the loop needs 18 bytes.
    while (static_cast<std::size_t>(end - p) >= reach) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + lo));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + hi));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        while (mask) {
            // The lowest set bit is the earliest start, so taking the bits from the bottom returns
            // the first occurrence.
            const char* candidate = p + __builtin_ctz(mask);
            if (std::memcmp(candidate, needle.data(), m) == 0)
                return candidate;
            // Clears the lowest set bit: 1010 becomes 1000 in binary.
            mask &= mask - 1;
        }
        p += 16;
    }
    return FindTail(p, end, needle);
}

// The same search with 32 starts a step. The target attribute allows AVX2 instructions in this
// function alone, so it may be called only when kHasAvx2 is true.
__attribute__((target("avx2"))) const char* FindBytesAvx2(const char* p, const char* end,
                                                          std::string_view needle, std::size_t lo,
                                                          std::size_t hi) {
    const __m256i first = _mm256_set1_epi8(needle[lo]);
    const __m256i second = _mm256_set1_epi8(needle[hi]);
    const std::size_t m = needle.size();
    const std::size_t reach = m + 31;
    while (static_cast<std::size_t>(end - p) >= reach) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + lo));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + hi));
        unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second))));
        while (mask) {
            const char* candidate = p + __builtin_ctz(mask);
            if (std::memcmp(candidate, needle.data(), m) == 0)
                return candidate;
            mask &= mask - 1;
        }
        p += 32;
    }
    // Fewer than m + 31 bytes are left, which may still be enough for 16-byte steps; the probes
    // stay valid because the needle is the same.
    return FindBytesSse2(p, end, needle, lo, hi);
}

// The scalar rule, for the last bytes of a stretch.
void CountScalar(const char* p, const char* end, bool& afterCr, LineEndScan& scan) {
    for (; p < end; ++p) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            // In "\r\n\n\r" the first CR counts, its LF does not, the second LF and the last CR
            // do: three line ends.
            if (c == '\r' || !afterCr)
                ++scan.count;
            scan.lastLineStart = p + 1;
        }
        afterCr = c == '\r';
    }
}

// One block's masks of CR and LF bytes into the scan; carry is the CR before the block.
template <int Bits>
inline void CountMasks(const char* block, unsigned long long cr, unsigned long long lf,
                       unsigned long long& carry, LineEndScan& scan) {
    const unsigned long long any = cr | lf;
    if (any) {
        // Shifting cr up by one marks the bytes that follow a CR, and carry fills bit 0 from the
        // block before; an LF on a marked place is not counted. For "a\r\nb\n" cr is 00010 and lf
        // 10100, leaving 10000 of lf, so the count grows by 2.
        scan.count += __builtin_popcountll(cr) + __builtin_popcountll(lf & ~((cr << 1) | carry));
        // The highest set bit is the last CR or LF: in the same example clz gives 59, so the start
        // is block + 5. The test of any is needed because clz of zero is undefined.
        scan.lastLineStart = block + 64 - __builtin_clzll(any);
    }
    // Set even for a block without line ends, where it must fall back to 0, or an old CR would
    // swallow a later LF.
    carry = cr >> (Bits - 1);
}

LineEndScan CountSse2(const char* p, const char* end, bool afterCr) {
    LineEndScan scan;
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    unsigned long long carry = afterCr ? 1 : 0;
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto cr = static_cast<unsigned long long>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crs)));
        const auto lf = static_cast<unsigned long long>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)));
        CountMasks<16>(p, cr, lf, carry, scan);
    }
    // Without this an LF opening the tail would count again after a CR that closed the last full
    // block.
    bool tailAfterCr = carry != 0;
    CountScalar(p, end, tailAfterCr, scan);
    return scan;
}

__attribute__((target("avx2"))) inline unsigned long long EqualMask(__m256i v, __m256i c) {
    // The mask comes back as a signed int; going through unsigned stops a set top bit from
    // spreading into the upper 32 bits, which belong to the other half.
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, c)));
}

__attribute__((target("avx2,popcnt"))) LineEndScan CountAvx2(const char* p, const char* end,
                                                             bool afterCr) {
    LineEndScan scan;
    const __m256i crs = _mm256_set1_epi8('\r');
    const __m256i lfs = _mm256_set1_epi8('\n');
    unsigned long long carry = afterCr ? 1 : 0;
    for (; end - p >= 64; p += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        // Two 32-byte masks make one of 64 bits, bit i standing for p[i]; the shift binds tighter
        // than the OR.
        const unsigned long long cr = EqualMask(a, crs) | EqualMask(b, crs) << 32;
        const unsigned long long lf = EqualMask(a, lfs) | EqualMask(b, lfs) << 32;
        CountMasks<64>(p, cr, lf, carry, scan);
    }
    bool tailAfterCr = carry != 0;
    CountScalar(p, end, tailAfterCr, scan);
    return scan;
}

// Both features are required because CountAvx2 is built with both. Code that runs before this is
// initialised sees false and takes the SSE2 path, with the same results.
const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}();

}  // namespace

const char* FindBytes(const char* p, const char* end, std::string_view needle) {
    // One byte has no second probe position, and ChooseProbes would read past the needle.
    if (needle.size() == 1)
        return static_cast<const char*>(
            std::memchr(p, needle[0], static_cast<std::size_t>(end - p)));
    std::size_t lo = 0;
    std::size_t hi = 1;
    ChooseProbes(needle, lo, hi);
    return kHasAvx2 ? FindBytesAvx2(p, end, needle, lo, hi) : FindBytesSse2(p, end, needle, lo, hi);
}

LineEndScan CountLineEnds(const char* p, const char* end, bool afterCr) {
    return kHasAvx2 ? CountAvx2(p, end, afterCr) : CountSse2(p, end, afterCr);
}

}  // namespace quodex
