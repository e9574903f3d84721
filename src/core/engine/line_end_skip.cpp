#include "engine/line_end_skip.h"

namespace quodex {

namespace simd {
const char* SkipLineEndsSse2(const char* p, const char* end, bool crOnly, std::int64_t* lines);
const char* SkipLineEndsAvx2(const char* p, const char* end, bool crOnly, std::int64_t* lines);
}  // namespace simd

namespace {

using SkipFunction = const char* (*)(const char*, const char*, bool, std::int64_t*);

SkipFunction ChooseSkip() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? simd::SkipLineEndsAvx2 : simd::SkipLineEndsSse2;
}

const SkipFunction kSkip = ChooseSkip();

}  // namespace

const char* SkipLineEnds(const char* p, const char* end, bool crOnly, std::int64_t* lines) {
    return kSkip(p, end, crOnly, lines);
}

}  // namespace quodex
