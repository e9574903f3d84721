#pragma once

#include <cstddef>
#include <cstdint>

// The bulk line-end kernels with the line rule as two flags: lfEnds (LF alone ends a line, else
// CR LF does) and crOnly (a lone CR ends a line too). Each call uses the widest version the
// kernels may use now (see CurrentVectorWidth); the line rules (lines/line_end_skip.h) call these.
namespace quodex::simd {

const char* SkipLineEnds(const char* p, const char* end, bool lfEnds, bool crOnly,
                         std::int64_t* lines);
std::size_t RegularLineEnds(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                            std::size_t maxEnds);
const char* RegularLines(const char* p, const char* end, bool lfEnds, std::int64_t* lines);
std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                           bool crOnly);
const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                        bool crOnly, std::int64_t* k);

// One version per instruction set, for the choice above.
const char* SkipLineEndsSse2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
const char* SkipLineEndsAvx2(const char* p, const char* end, bool lfEnds, bool crOnly,
                             std::int64_t* lines);
std::size_t RegularLineEndsSse2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
std::size_t RegularLineEndsAvx2(const char* p, const char* end, bool lfEnds, std::uint32_t* ends,
                                std::size_t maxEnds);
const char* RegularLinesSse2(const char* p, const char* end, bool lfEnds, std::int64_t* lines);
const char* RegularLinesAvx2(const char* p, const char* end, bool lfEnds, std::int64_t* lines);
std::int64_t CountLineEndsSse2(const char* p, const char* end, bool crBefore, char next,
                               bool lfEnds, bool crOnly);
std::int64_t CountLineEndsAvx2(const char* p, const char* end, bool crBefore, char next,
                               bool lfEnds, bool crOnly);
const char* FindLineEndSse2(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                            bool crOnly, std::int64_t* k);
const char* FindLineEndAvx2(const char* p, const char* end, bool crBefore, char next, bool lfEnds,
                            bool crOnly, std::int64_t* k);

}  // namespace quodex::simd
