/*
 * Sends each call to the AVX2 or the SSE2 build of the same kernel, with the arguments unchanged.
 * The width is read anew on every call, so a limit set by LimitVectorWidth applies from the next
 * call on.
 */
#include "simd/line_end_kernels.h"

#include "simd/vector_width.h"

namespace quodex::simd {

namespace {

// Avx512 compares greater than Avx2, so it takes the AVX2 build too.
bool UseAvx2() {
    return CurrentVectorWidth() >= VectorWidth::Avx2;
}

}  // namespace

const char* SkipLineEnds(const char* p, const char* end, bool lfEnds, bool crOnly,
                         std::int64_t* lines) {
    return (UseAvx2() ? SkipLineEndsAvx2 : SkipLineEndsSse2)(p, end, lfEnds, crOnly, lines);
}

// The offsets in ends are 32 bits wide and counted from p, so they hold only for line ends less
// than 4 GiB past it.
std::size_t RegularLineEnds(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return (UseAvx2() ? RegularLineEndsAvx2 : RegularLineEndsSse2)(p, end, lfEnds, ends, maxEnds);
}

const char* RegularLines(const char* p, const char* end, bool lfEnds, std::int64_t* lines) {
    return (UseAvx2() ? RegularLinesAvx2 : RegularLinesSse2)(p, end, lfEnds, lines);
}

// crBefore and next let a range be counted in pieces: under the plain CR LF rule "a\r" then "\nb"
// gives 0, then 1 if crBefore is true.
std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                           bool crOnly) {
    return (UseAvx2() ? CountLineEndsAvx2 : CountLineEndsSse2)(p, end, crBefore, next, lfEnds,
                                                               crOnly);
}

// On nullptr the lowered *k serves for the next piece: wanting the 5th where 3 exist leaves 2. On
// success *k may be lowered too, by the chunks passed before the match.
const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                        bool crOnly, std::int64_t* k) {
    return (UseAvx2() ? FindLineEndAvx2 : FindLineEndSse2)(p, end, crBefore, next, lfEnds, crOnly,
                                                           k);
}

}  // namespace quodex::simd
