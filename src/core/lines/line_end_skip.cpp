/*
 * Hands each line end search to the simd kernels, turning the rule into the plain flags they take.
 */
#include "lines/line_end_skip.h"

#include "simd/line_end_kernels.h"

namespace quodex {

// No crOnly is passed here or in RegularLineEnds: a lone CR stops a regular stretch under either
// kind of line ends, so that setting cannot change the answer.
const char* RegularLines(const char* p, const char* end, LineEnds lineEnds, std::int64_t* lines) {
    return simd::RegularLines(p, end, lineEnds == LineEnds::Lf, lines);
}

std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next,
                           LineRule rule) {
    return simd::CountLineEnds(p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly);
}

const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, LineRule rule,
                        std::int64_t* k) {
    return simd::FindLineEnd(p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly, k);
}

const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines) {
    return simd::SkipLineEnds(p, end, rule.ends == LineEnds::Lf, rule.crOnly, lines);
}

std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return simd::RegularLineEnds(p, end, lineEnds == LineEnds::Lf, ends, maxEnds);
}

}  // namespace quodex
