#pragma once

// The bulk line-end counter, written once and compiled for each instruction set by the file that
// includes it (after defining QUODEX_LOAD_MASKS). Everything here has internal linkage, so code
// built for a wider instruction set is never shared with code that runs without it.

#include <cstddef>
#include <cstdint>

namespace {

// The line-end marks of 64 bytes at p: one bit per line end, on the byte that decides it (the
// LF of a CR LF or a lone LF under the LF rule; under the CR LF rule the LF of a CR LF, or with
// crOnly every CR). crBefore: the byte before p is a CR. next: the byte after the 64.
inline std::uint64_t LineEndMarks(std::uint64_t cr, std::uint64_t lf, bool crBefore, char next,
                                  bool lfEnds, bool crOnly) {
    if (lfEnds) {
        if (!crOnly)
            return lf;
        const std::uint64_t lfNext = (lf >> 1) | (std::uint64_t{next == '\n'} << 63);
        return lf | (cr & ~lfNext);
    }
    if (crOnly)
        return cr;
    return lf & ((cr << 1) | std::uint64_t{crBefore});
}

// The lowest k-th set bit of mask (k from 1, at most its count), alone.
inline std::uint64_t NthMark(std::uint64_t mask, std::int64_t k) {
    for (; k > 1; --k)
        mask &= mask - 1;
    return mask & (~mask + 1);
}

// Counts marks chunk by chunk up to a number wanted, remembering the chunk of the last one
// without branches: whether a chunk holds a mark is as good as random.
struct MarkTally {
    std::int64_t wanted;
    std::int64_t found = 0;
    const char* lastChunk = nullptr;
    std::uint64_t lastMarks = 0;

    // Takes the marks of the chunk at p; true once the count is complete (the last mark is then
    // the one that completed it).
    bool Take(const char* p, std::uint64_t marks) {
        const std::int64_t n = __builtin_popcountll(marks);
        if (__builtin_expect(found + n >= wanted && n > 0, 0)) {
            lastChunk = p;
            lastMarks = NthMark(marks, wanted - found);
            found = wanted;
            return true;
        }
        lastChunk = marks ? p : lastChunk;
        lastMarks = marks ? marks : lastMarks;
        found += n;
        return false;
    }
    // The byte of the last mark taken, or nullptr.
    const char* LastMark() const {
        return lastChunk ? lastChunk + (63 - __builtin_clzll(lastMarks)) : nullptr;
    }
};

// Counts line ends in [p, end) 64 bytes at a time, never reading at or past end. A line end is,
// with lfEnds, an LF (a CR before it belongs to it), else a CR followed by LF; with crOnly a
// lone CR too. p must not point at the LF of a CR LF whose CR is behind it. Stops after *lines
// line ends or when less than a chunk is left; answers the position right after the last line
// end found (p when none) and leaves in *lines how many were found.
inline const char* SkipLineEndsKernel(const char* p, const char* end, bool lfEnds, bool crOnly,
                                      std::int64_t* lines) {
    const char* const start = p;
    MarkTally tally{*lines};
    bool crBefore = false;  // a CR on the last byte of the chunk before
    // With crOnly the byte after a CR decides the length or the meaning of its line end: keep
    // one byte ahead.
    const std::ptrdiff_t room = crOnly ? 65 : 64;
    while (end - p >= room) {
        std::uint64_t cr, lf;
        QUODEX_LOAD_MASKS(p, cr, lf);
        const char next = crOnly ? p[64] : '\0';
        if (tally.Take(p, LineEndMarks(cr, lf, crBefore, next, lfEnds, crOnly)))
            break;
        crBefore = (cr >> 63) != 0;
        p += 64;
    }
    *lines = tally.found;
    const char* mark = tally.LastMark();
    if (!mark)
        return start;
    if (lfEnds || !crOnly)
        return mark + 1;
    return mark + 1 + (mark[1] == '\n' ? 1 : 0);
}

}  // namespace

namespace {

// Finds the line ends of a regular stretch starting at p, a line start: bytes in which CR and LF
// appear only as CR LF pairs, so that they are already in output form. Writes the offset from p
// just past each CR LF to ends[], at most maxEnds of them. Stops before the first 64-byte chunk
// holding a lone CR or a lone LF, when fewer than 65 bytes are left (it reads one byte ahead,
// never at or past end), or after maxEnds ends. Answers the number written.
inline std::size_t RegularLineEndsKernel(const char* p, const char* end, std::uint32_t* ends,
                                         std::size_t maxEnds) {
    const char* const start = p;
    std::size_t found = 0;
    std::uint64_t crCarry = 0;
    while (end - p >= 65 && found < maxEnds) {
        std::uint64_t cr, lf;
        QUODEX_LOAD_MASKS(p, cr, lf);
        std::uint64_t nextLf = p[64] == '\n' ? 1 : 0;
        std::uint64_t crWithLf = cr & ((lf >> 1) | (nextLf << 63));
        std::uint64_t lfWithCr = lf & ((cr << 1) | crCarry);
        if ((cr ^ crWithLf) | (lf ^ lfWithCr))
            break;
        crCarry = cr >> 63;
        const std::uint32_t offset = static_cast<std::uint32_t>(p - start);
        std::uint64_t mask = lfWithCr;
        while (mask && found < maxEnds) {
            ends[found++] = offset + static_cast<std::uint32_t>(__builtin_ctzll(mask)) + 1;
            mask &= mask - 1;
        }
        p += 64;
    }
    // A CR LF split over the last chunk and the next is left to the caller: the LF belongs to a
    // chunk not looked at, so the last end found is before it and nothing is lost.
    return found;
}

}  // namespace

namespace {

// RegularLineEndsKernel for the LF rule: a regular stretch holds no CR at all, so that every
// line already ends with a lone LF, its output form.
inline std::size_t RegularLfLineEndsKernel(const char* p, const char* end, std::uint32_t* ends,
                                           std::size_t maxEnds) {
    const char* const start = p;
    std::size_t found = 0;
    while (end - p >= 64 && found < maxEnds) {
        std::uint64_t cr, lf;
        QUODEX_LOAD_MASKS(p, cr, lf);
        if (cr)
            break;
        const std::uint32_t offset = static_cast<std::uint32_t>(p - start);
        std::uint64_t mask = lf;
        while (mask && found < maxEnds) {
            ends[found++] = offset + static_cast<std::uint32_t>(__builtin_ctzll(mask)) + 1;
            mask &= mask - 1;
        }
        p += 64;
    }
    return found;
}

}  // namespace

namespace {

// The marks of the n < 64 bytes at p, read one by one (the tail of a range).
inline std::uint64_t LineEndMarksTail(const char* p, std::size_t n, bool crBefore, char next,
                                      bool lfEnds, bool crOnly) {
    std::uint64_t cr = 0, lf = 0;
    for (std::size_t i = 0; i < n; ++i) {
        cr |= std::uint64_t{p[i] == '\r'} << i;
        lf |= std::uint64_t{p[i] == '\n'} << i;
    }
    // The byte after the tail stands in position n, so that the lookahead of the last byte sees it.
    if (n < 64) {
        cr |= std::uint64_t{next == '\r'} << n;
        lf |= std::uint64_t{next == '\n'} << n;
    }
    const std::uint64_t inside = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    return LineEndMarks(cr, lf, crBefore, n == 64 ? next : '\0', lfEnds, crOnly) & inside;
}

// Counts the line ends marked in [p, end): crBefore tells whether the byte before p is a CR,
// next is the byte at end (0 when there is none). Reads nothing outside [p, end).
inline std::int64_t CountLineEndsKernel(const char* p, const char* end, bool crBefore, char next,
                                        bool lfEnds, bool crOnly) {
    std::int64_t found = 0;
    while (end - p >= 65) {
        std::uint64_t cr, lf;
        QUODEX_LOAD_MASKS(p, cr, lf);
        found += __builtin_popcountll(LineEndMarks(cr, lf, crBefore, p[64], lfEnds, crOnly));
        crBefore = (cr >> 63) != 0;
        p += 64;
    }
    while (p < end) {
        const std::size_t n = static_cast<std::size_t>(end - p) < 64 ? end - p : 64;
        const char after = p + n < end ? p[n] : next;
        found += __builtin_popcountll(LineEndMarksTail(p, n, crBefore, after, lfEnds, crOnly));
        crBefore = p[n - 1] == '\r';
        p += n;
    }
    return found;
}

// The byte of the k-th line end marked in [p, end) (k from 1), or nullptr when there are fewer;
// then *k is lowered by those found. Same arguments as CountLineEndsKernel.
inline const char* FindLineEndKernel(const char* p, const char* end, bool crBefore, char next,
                                     bool lfEnds, bool crOnly, std::int64_t* k) {
    while (p < end) {
        const std::size_t n = static_cast<std::size_t>(end - p) < 64 ? end - p : 64;
        std::uint64_t marks;
        if (n == 64 && end - p >= 65) {
            std::uint64_t cr, lf;
            QUODEX_LOAD_MASKS(p, cr, lf);
            marks = LineEndMarks(cr, lf, crBefore, p[64], lfEnds, crOnly);
        } else {
            const char after = p + n < end ? p[n] : next;
            marks = LineEndMarksTail(p, n, crBefore, after, lfEnds, crOnly);
        }
        const std::int64_t count = __builtin_popcountll(marks);
        if (count >= *k)
            return p + __builtin_ctzll(NthMark(marks, *k));
        *k -= count;
        crBefore = p[n - 1] == '\r';
        p += n;
    }
    return nullptr;
}

}  // namespace

namespace {

// The regular stretch that starts at p, a line start, as RegularLineEndsKernel and
// RegularLfLineEndsKernel see it, without noting where each line ends: for copying lines that
// are already in output form. Takes up to *lines whole lines; answers the position right after
// the last one taken (p when none) and leaves their number in *lines.
inline const char* RegularLinesKernel(const char* p, const char* end, bool lfEnds,
                                      std::int64_t* lines) {
    const char* const start = p;
    MarkTally tally{*lines};
    std::uint64_t crCarry = 0;
    while (end - p >= 65) {
        std::uint64_t cr, lf;
        QUODEX_LOAD_MASKS(p, cr, lf);
        std::uint64_t ends;
        if (lfEnds) {
            if (cr)
                break;
            ends = lf;
        } else {
            const std::uint64_t nextLf = p[64] == '\n' ? 1 : 0;
            const std::uint64_t crWithLf = cr & ((lf >> 1) | (nextLf << 63));
            const std::uint64_t lfWithCr = lf & ((cr << 1) | crCarry);
            if ((cr ^ crWithLf) | (lf ^ lfWithCr))
                break;
            crCarry = cr >> 63;
            ends = lfWithCr;
        }
        if (tally.Take(p, ends))
            break;
        p += 64;
    }
    *lines = tally.found;
    const char* mark = tally.LastMark();
    return mark ? mark + 1 : start;
}

}  // namespace
