#pragma once

#include "simd/vector_width.h"

namespace quodex::testing {

// Limits the vector kernels for one scope, so that a test checks the narrower ones too on a
// processor that has wider.
class VectorWidthLimit {
  public:
    explicit VectorWidthLimit(VectorWidth width) { LimitVectorWidth(width); }
    ~VectorWidthLimit() { LimitVectorWidth(VectorWidth::Avx512); }
    VectorWidthLimit(const VectorWidthLimit&) = delete;
    VectorWidthLimit& operator=(const VectorWidthLimit&) = delete;
};

}  // namespace quodex::testing
