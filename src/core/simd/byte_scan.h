#pragma once

#include <cstdint>
#include <string_view>

#include "simd/vector_width.h"

namespace quodex {

// The first occurrence of needle (at least one byte) starting in [p, end) and lying wholly
// before end, or nullptr. Vectorised: candidates are the places where two of the needle's
// rarer bytes stand at the right distance, tested 16 to 64 at a time.
const char* FindBytes(const char* p, const char* end, std::string_view needle);
// FindBytes with the ASCII letters of [p, end) taken in lower case: lowerNeedle (at least one
// byte) is given with its ASCII letters in lower case. Other bytes compare as they are.
const char* FindBytesIgnoringAsciiCase(const char* p, const char* end,
                                       std::string_view lowerNeedle);

// Counts the line ends in [p, end), where CR LF, a lone LF and a lone CR each end a line;
// afterCr tells whether the byte before p is a CR, so that an LF at p completes that line end
// instead of making another. Vectorised.
std::int64_t CountLineEnds(const char* p, const char* end, bool afterCr);

// The last CR or LF in [p, end), or nullptr; looks from the end, so it costs about one line.
const char* FindLastLineBreak(const char* p, const char* end);

}  // namespace quodex
