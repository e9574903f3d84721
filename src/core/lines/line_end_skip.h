#pragma once

#include <cstddef>
#include <cstdint>

#include "lines/line_ends.h"

namespace quodex {

// Counts up to *lines line ends of rule in [p, end) without looking at lines one by one; reads
// nothing at or past end and leaves the last 64 bytes or so for the caller. Answers the position
// right after the last line end found (p when none) and leaves in *lines how many were found.
// Vectorised for the processor it runs on.
const char* SkipLineEnds(const char* p, const char* end, LineRule rule, std::int64_t* lines);

// Finds the line ends of a regular stretch starting at p, a line start: bytes already in the
// output form of the line ends (with CrLf, CR and LF only as CR LF pairs; with Lf, no CR at
// all). Writes the offset from p just past each line end to ends[], at most maxEnds; stops
// early before anything else, and leaves the last 64 bytes or so for the caller. Answers the
// number written.
std::size_t RegularLineEnds(const char* p, const char* end, LineEnds lineEnds, std::uint32_t* ends,
                            std::size_t maxEnds);

// RegularLineEnds without noting each line end: up to *lines whole lines of the regular stretch
// at p; answers the position right after the last one (p when none) and leaves their number in
// *lines.
const char* RegularLines(const char* p, const char* end, LineEnds lineEnds, std::int64_t* lines);

// The line ends of rule in [p, end), each counted at the byte that decides it (the LF of a CR
// LF; a lone LF under the LF rule; with crOnly a lone CR, or under the CR LF rule every CR):
// crBefore tells whether the byte before p is a CR, next is the byte at end (0 at the end of the
// file). Reads nothing outside [p, end), so a file can be counted in ranges, each on its own,
// and the counts summed.
std::int64_t CountLineEnds(const char* p, const char* end, bool crBefore, char next, LineRule rule);
// The deciding byte of the k-th line end in [p, end) (k from 1), or nullptr when there are fewer
// (*k is then lowered by the number found). Same arguments as CountLineEnds.
const char* FindLineEnd(const char* p, const char* end, bool crBefore, char next, LineRule rule,
                        std::int64_t* k);
// Where the line after the line end decided at mark begins: one byte on, or two for the CR of a
// CR LF under the CR LF rule with crOnly (after is the byte after mark, 0 at the end).
inline std::size_t LineEndLength(char atMark, char after, LineRule rule) {
    return (rule.ends == LineEnds::CrLf && rule.crOnly && atMark == '\r' && after == '\n') ? 2 : 1;
}

}  // namespace quodex
