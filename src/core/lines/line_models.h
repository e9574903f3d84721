#pragma once

// The ways the program cuts bytes into lines, each written once here as the step that finds the
// end of one line and the start of the next; every reader and cutter takes its step from here.
//
// Document lines (the block model): a document's own rule, LineRule (see line_ends.h). CR LF
//   ends a line, and so does a lone LF with the LF line ends (under CR LF it is a character of
//   the line); a lone CR ends a line with crOnly and is dropped without it; whether a CR ends
//   anything may depend on a byte not yet read. Step: NextDocumentBreak. Used by LineReader
//   (the engine's reading, copying and skipping of files), in bulk through the kernels of
//   line_end_skip.h (LineReader's fast paths, the parallel count, Delete Field's bulk cut).
// Text lines (the text model): CR LF, a lone LF and a lone CR each end a line, and a line break
//   at the very end starts no further line. Step: CutTextLine; in bulk CountTextBreaks. Used by
//   TextLineReader and the chunked finder (find in files), FindPattern and WithLineBreaks (find
//   and replace texts), ForEachLine and CutLines (the data tools: sort, grid), and LineBlock's
//   Assign and Set (text given to a block).
// Joined lines: text lines in which every line break separates two lines, so a final break
//   leaves an empty last line: an editor's text. ForEachJoinedLine, used by
//   LineBlock::AssignJoined.
// LF lines: the program's own text files (configuration, lists, logs). Only LF ends a line; a
//   CR right before it, or as the text's last byte, goes with the line end; any other CR is a
//   character. CutLfLine, used by SplitTextLines.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lines/line_ends.h"
#include "simd/byte_scan.h"
#include "simd/line_break_search.h"

namespace quodex {

inline bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// One line cut from bytes: its text runs from where the cut began up to textEnd, and the next
// line begins at next (the end of the bytes when the line has no break).
struct LineCut {
    const char* textEnd;
    const char* next;
};

// ---- Text lines

// The text line that starts at p, in [p, end).
inline LineCut CutTextLine(const char* p, const char* end) {
    const char* const at = FindLineBreak(p, end);
    if (at == end)
        return {end, end};
    const bool crLf = *at == '\r' && at + 1 < end && at[1] == '\n';
    return {at, at + (crLf ? 2 : 1)};
}

// The cut ended at a CR that is the last byte at hand: for a reader of a stream, an LF that
// comes first in its next bytes completes that line break instead of ending an empty line.
inline bool LfMayFollow(LineCut cut, const char* end) {
    return cut.textEnd + 1 == end && *cut.textEnd == '\r';
}

inline bool HasFinalLineBreak(std::string_view text) {
    return !text.empty() && IsLineBreak(text.back());
}

// Calls line(view) for every text line of text: "" gives no lines, "\r\n" one empty line.
template <typename LineFn>
void ForEachLine(std::string_view text, LineFn&& line) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const LineCut cut = CutTextLine(p, end);
        line(std::string_view(p, static_cast<std::size_t>(cut.textEnd - p)));
        p = cut.next;
    }
}

// The text lines of text: "" gives no lines, "\r\n" one empty line, "a\nb\r" two.
std::vector<std::string> CutLines(std::string_view text);

// Calls line(view) for every joined line of text: n line breaks make n + 1 lines, so "" gives
// one empty line and "a\r\n" gives "a" and "".
template <typename LineFn>
void ForEachJoinedLine(std::string_view text, LineFn&& line) {
    ForEachLine(text, line);
    if (text.empty() || HasFinalLineBreak(text))
        line(std::string_view());
}

// The text line breaks in [p, end), counted in bulk; afterCr tells whether the byte before p is
// a CR, so that an LF at p completes that break instead of making another.
inline std::int64_t CountTextBreaks(const char* p, const char* end, bool afterCr) {
    return CountLineEnds(p, end, afterCr);
}

// The last CR or LF in [p, end), or nullptr; looks from the end, so it costs about one line.
inline const char* FindLastTextBreak(const char* p, const char* end) {
    return FindLastLineBreak(p, end);
}

// ---- LF lines

// The LF line that starts at p, in [p, end); p is before end.
inline LineCut CutLfLine(const char* p, const char* end) {
    const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* const lf = hit ? static_cast<const char*>(hit) : end;
    const char* const textEnd = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
    return {textEnd, lf == end ? end : lf + 1};
}

// Calls line(view) for every LF line of text: "" gives no lines, "a\r\n" one.
template <typename LineFn>
void ForEachLfLine(std::string_view text, LineFn&& line) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const LineCut cut = CutLfLine(p, end);
        line(std::string_view(p, static_cast<std::size_t>(cut.textEnd - p)));
        p = cut.next;
    }
}

// ---- Document lines

// What a CR or LF does in a document's lines.
enum class BreakRole {
    None,       // there is none before the end of the bytes at hand: the line goes on past them
    LineEnd,    // it ends the line
    InnerLf,    // a lone LF under the CR LF line ends: a character of the line (which a block
                // shows as a line break of its own)
    DroppedCr,  // a lone CR without crOnly: part of no line, and the line goes on
    Undecided,  // a CR that is the last byte at hand: the byte after it, not yet read, decides
};

struct DocumentBreak {
    const char* at;      // the CR or LF; the end of the bytes for None
    std::size_t length;  // 2 for a CR LF, 1 for a lone CR or LF, 0 for None and Undecided
    BreakRole role;
};

// The break at the CR or LF at `at` under rule; after is the byte after it, 0 when the file
// ends at `at` (a CR there is then a lone CR).
inline DocumentBreak DocumentBreakAt(const char* at, char after, LineRule rule) {
    if (*at == '\n')
        return {at, 1, rule.ends == LineEnds::Lf ? BreakRole::LineEnd : BreakRole::InnerLf};
    if (after == '\n')
        return {at, 2, BreakRole::LineEnd};
    return {at, 1, rule.crOnly ? BreakRole::LineEnd : BreakRole::DroppedCr};
}

// The first break of a document's lines in [p, end). The bytes in front of it are characters of
// the line.
inline DocumentBreak NextDocumentBreak(const char* p, const char* end, LineRule rule) {
    const char* const at = FindLineBreak(p, end);
    if (at == end)
        return {end, 0, BreakRole::None};
    if (at + 1 == end)
        return *at == '\r' ? DocumentBreak{at, 0, BreakRole::Undecided}
                           : DocumentBreakAt(at, '\0', rule);
    return DocumentBreakAt(at, at[1], rule);
}

}  // namespace quodex
