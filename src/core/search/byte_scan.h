#pragma once

#include <cstdint>
#include <string_view>

namespace quodex {

// The first occurrence of needle (at least one byte) starting in [p, end) and lying wholly
// before end, or nullptr. Vectorised: candidates are the places where two of the needle's
// rarer bytes stand at the right distance, tested 16 or 32 at a time.
const char* FindBytes(const char* p, const char* end, std::string_view needle);

// Line ends in a stretch of text where CR LF, a lone LF and a lone CR each end a line.
struct LineEndScan {
    std::int64_t count = 0;
    // Just after the last CR or LF of the stretch (a line starts there), nullptr when none.
    const char* lastLineStart = nullptr;
};

// Counts the line ends in [p, end), vectorised; afterCr tells whether the byte before p is a
// CR, so an LF at p completes that line end instead of making another.
LineEndScan CountLineEnds(const char* p, const char* end, bool afterCr);

}  // namespace quodex
