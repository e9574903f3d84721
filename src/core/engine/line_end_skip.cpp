#include "engine/line_end_skip.h"

namespace quodex {

namespace simd {
const char* SkipLineEndsSse2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
const char* SkipLineEndsAvx2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
std::size_t RegularLineEndsSse2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
std::size_t RegularLineEndsAvx2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
std::int64_t CountLineEndsSse2(const char*, const char*, bool, char, bool, bool);
std::int64_t CountLineEndsAvx2(const char*, const char*, bool, char, bool, bool);
const char* FindLineEndSse2(const char*, const char*, bool, char, bool, bool, std::int64_t*);
const char* FindLineEndAvx2(const char*, const char*, bool, char, bool, bool, std::int64_t*);
const char* RegularLinesSse2(const char*, const char*, bool, std::int64_t*);
const char* RegularLinesAvx2(const char*, const char*, bool, std::int64_t*);
}  // namespace simd

namespace {

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

using SkipFunction = const char* (*)(const char*, const char*, bool, bool, std::int64_t*);
const SkipFunction kSkip = HasAvx2() ? simd::SkipLineEndsAvx2 : simd::SkipLineEndsSse2;

using RegularFunction = std::size_t (*)(const char*, const char*, bool, std::uint32_t*,
                                        std::size_t);
const RegularFunction kRegular = HasAvx2() ? simd::RegularLineEndsAvx2 : simd::RegularLineEndsSse2;

using CountFunction = std::int64_t (*)(const char*, const char*, bool, char, bool, bool);
const CountFunction kCount = HasAvx2() ? simd::CountLineEndsAvx2 : simd::CountLineEndsSse2;

using FindFunction = const char* (*)(const char*, const char*, bool, char, bool, bool,
                                     std::int64_t*);
const FindFunction kFind = HasAvx2() ? simd::FindLineEndAvx2 : simd::FindLineEndSse2;

using RegularLinesFunction = const char* (*)(const char*, const char*, bool, std::int64_t*);
const RegularLinesFunction kRegularLines =
    HasAvx2() ? simd::RegularLinesAvx2 : simd::RegularLinesSse2;

}  // namespace

const char* RegularLines(const char* p, const char* end, LineEnds lineEnds, std::int64_t* lines) {
    return kRegularLines(p, end, lineEnds == LineEnds::Lf, lines);
}

std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next,
                           LineRule rule) {
    return kCount(p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly);
}

const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, LineRule rule,
                        std::int64_t* k) {
    return kFind(p, end, crBefore, next, rule.ends == LineEnds::Lf, rule.crOnly, k);
}

const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines) {
    return kSkip(p, end, rule.ends == LineEnds::Lf, rule.crOnly, lines);
}

std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return kRegular(p, end, lineEnds == LineEnds::Lf, ends, maxEnds);
}

}  // namespace quodex
