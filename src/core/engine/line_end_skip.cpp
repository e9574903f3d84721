/*
 * Sends each line-end scan to its AVX2 or SSE2 kernel, chosen anew on every call from the current
 * vector width. The wrappers hold no state: they turn the line-end rule into plain flags and hand
 * pointers, limits and results straight through.
 */
#include "engine/line_end_skip.h"

#include "common/vector_width.h"

namespace quodex {

namespace simd {
// Declared by hand, so the parameter types must match the kernels' definitions or linking fails.
const char* SkipLineEndsSse2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
const char* SkipLineEndsAvx2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
std::size_t RegularLineEndsSse2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
std::size_t RegularLineEndsAvx2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
// The last two flags are LF line ends, then CR only; swapped, they would still compile.
std::int64_t CountLineEndsSse2(const char*, const char*, bool, char, bool, bool);
std::int64_t CountLineEndsAvx2(const char*, const char*, bool, char, bool, bool);
const char* FindLineEndSse2(const char*, const char*, bool, char, bool, bool, std::int64_t*);
const char* FindLineEndAvx2(const char*, const char*, bool, char, bool, bool, std::int64_t*);
const char* RegularLinesSse2(const char*, const char*, bool, std::int64_t*);
const char* RegularLinesAvx2(const char*, const char*, bool, std::int64_t*);
}  // namespace simd

namespace {

// The AVX2 versions are used while the processor has AVX2 and the kernels are not limited below
// it (see LimitVectorWidth).
bool UseAvx2() {
    // A width above AVX2 also takes the AVX2 kernels, as there are none wider here.
    return CurrentVectorWidth() >= VectorWidth::Avx2;
}

}  // namespace

// On entry *lines is the most lines wanted, on return the number found. LineReader::CopyInto takes
// the distance from p to the result as the bytes to copy, and reads a single line the ordinary way
// when the count is 0.
const char* RegularLines(const char* p, const char* end, LineEnds lineEnds, std::int64_t* lines) {
    return (UseAvx2() ? simd::RegularLinesAvx2 : simd::RegularLinesSse2)(
        p, end, lineEnds == LineEnds::Lf, lines);
}

std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next,
                           LineRule rule) {
    return (UseAvx2() ? simd::CountLineEndsAvx2 : simd::CountLineEndsSse2)(
        p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly);
}

const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, LineRule rule,
                        std::int64_t* k) {
    return (UseAvx2() ? simd::FindLineEndAvx2 : simd::FindLineEndSse2)(
        p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly, k);
}

// Takes the whole rule, CR only included, where the two regular scans know just LF or CR LF.
const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines) {
    return (UseAvx2() ? simd::SkipLineEndsAvx2 : simd::SkipLineEndsSse2)(
        p, end, rule.ends == LineEnds::Lf, rule.crOnly, lines);
}

// For "ab\r\nc\r\n" at the start of a long CR LF stretch the first offsets are 4 and 7, from which
// LineReader::ReadInto gets the lengths 2 and 1. The offsets have 32 bits, so they can only
// describe a stretch below 4 GiB.
std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return (UseAvx2() ? simd::RegularLineEndsAvx2 : simd::RegularLineEndsSse2)(
        p, end, lineEnds == LineEnds::Lf, ends, maxEnds);
}

}  // namespace quodex
