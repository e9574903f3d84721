#pragma once

namespace quodex {

// The instruction sets the vectorised kernels may use, narrowest first. Every kernel with more
// than one version asks CurrentVectorWidth() when it is called, so one switch chooses for all.
enum class VectorWidth { Sse2, Avx2, Avx512 };
// The widest the processor offers.
VectorWidth WidestVectorWidth();
// What the kernels use now: the widest, unless limited.
VectorWidth CurrentVectorWidth();
// The kernels use no more than width from now on (and no more than the processor offers): so
// that tests check every kernel on one machine.
void LimitVectorWidth(VectorWidth width);

}  // namespace quodex
