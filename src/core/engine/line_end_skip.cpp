#include "engine/line_end_skip.h"

namespace quodex {

namespace simd {
const char* SkipLineEndsSse2(const char* p, const char* end, bool crOnly, std::int64_t* lines);
const char* SkipLineEndsAvx2(const char* p, const char* end, bool crOnly, std::int64_t* lines);
std::size_t RegularLineEndsSse2(const char* p, const char* end, std::uint32_t* ends,
                                std::size_t maxEnds);
std::size_t RegularLineEndsAvx2(const char* p, const char* end, std::uint32_t* ends,
                                std::size_t maxEnds);
}  // namespace simd

namespace {

using SkipFunction = const char* (*)(const char*, const char*, bool, std::int64_t*);

SkipFunction ChooseSkip() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? simd::SkipLineEndsAvx2 : simd::SkipLineEndsSse2;
}

const SkipFunction kSkip = ChooseSkip();

using RegularFunction = std::size_t (*)(const char*, const char*, std::uint32_t*, std::size_t);

RegularFunction ChooseRegular() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? simd::RegularLineEndsAvx2 : simd::RegularLineEndsSse2;
}

const RegularFunction kRegular = ChooseRegular();

}  // namespace

const char* SkipLineEnds(const char* p, const char* end, bool crOnly, std::int64_t* lines) {
    return kSkip(p, end, crOnly, lines);
}

std::size_t RegularLineEnds(const char* p, const char* end, std::uint32_t* ends,
                            std::size_t maxEnds) {
    return kRegular(p, end, ends, maxEnds);
}

}  // namespace quodex
