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

}  // namespace

const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines) {
    return kSkip(p, end, rule.ends == LineEnds::Lf, rule.crOnly, lines);
}

std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return kRegular(p, end, lineEnds == LineEnds::Lf, ends, maxEnds);
}

}  // namespace quodex
