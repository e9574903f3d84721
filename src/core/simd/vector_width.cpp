#include "simd/vector_width.h"

#include <algorithm>
#include <atomic>

namespace quodex {

namespace {

VectorWidth Probe() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt"))
        return VectorWidth::Avx512;
    return __builtin_cpu_supports("avx2") ? VectorWidth::Avx2 : VectorWidth::Sse2;
}

// Read on every kernel call, from any thread: relaxed is enough, as a test changes it only
// while no kernel runs.
std::atomic<VectorWidth>& Width() {
    static std::atomic<VectorWidth> width{WidestVectorWidth()};
    return width;
}

}  // namespace

VectorWidth WidestVectorWidth() {
    static const VectorWidth widest = Probe();
    return widest;
}

VectorWidth CurrentVectorWidth() {
    return Width().load(std::memory_order_relaxed);
}

void LimitVectorWidth(VectorWidth width) {
    Width().store(std::min(width, WidestVectorWidth()), std::memory_order_relaxed);
}

}  // namespace quodex
