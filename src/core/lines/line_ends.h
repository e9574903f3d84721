#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quodex {

// How the lines of a document end, decided when its file is opened and kept with it.
//   CrLf: CR LF ends a line; a lone LF is a character of the line (the editor shows it as a
//         line break of the block, not of the file).
//   Lf:   LF ends a line, and a CR right before it belongs to the line end, so CR LF lines
//         inside such a file end there too.
// In both, a lone CR ends a line when the CR-only setting is on and is dropped otherwise. Every
// line written ends with the document's own line end.
enum class LineEnds { CrLf, Lf };

// The choice of the setting: decide per file from its first bytes, or always the same.
enum class LineEndsChoice { Auto, CrLf, Lf };

// The line model a reader follows.
struct LineRule {
    LineEnds ends = LineEnds::CrLf;
    bool crOnly = false;
};

inline std::string_view LineEndBytes(LineEnds ends) {
    return ends == LineEnds::Lf ? std::string_view("\n", 1) : std::string_view("\r\n", 2);
}
// What the status bar shows: "CR LF" or "LF".
std::string_view LineEndsCaption(LineEnds ends);
// "auto", "crlf" or "lf": the setting's value in the configuration and on the command line.
std::string_view LineEndsChoiceName(LineEndsChoice choice);
std::optional<LineEndsChoice> ParseLineEndsChoice(std::string_view name);

// How many bytes of a file decide its line ends.
inline constexpr std::size_t kLineEndsSampleSize = 64 * 1024;
// The line ends of text that starts a file: any CR LF → CrLf; else any LF → Lf; else (no line
// end seen) CrLf.
LineEnds DetectLineEnds(std::string_view head);
// DetectLineEnds of the first kLineEndsSampleSize bytes of an open file, read with pread so the
// file's position is left alone; CrLf when nothing can be read.
LineEnds DetectFileLineEnds(int fd);
// The line ends a file opened with choice gets.
LineEnds ChooseLineEnds(LineEndsChoice choice, int fd);
// ChooseLineEnds for a file not yet open: opens it to look when the choice is Auto (CrLf when it
// cannot be opened; whoever reads it next reports why).
LineEnds ChooseFileLineEnds(LineEndsChoice choice, const std::string& path);
// The line ends of a new document.
inline LineEnds NewDocumentLineEnds(LineEndsChoice choice) {
    return choice == LineEndsChoice::Lf ? LineEnds::Lf : LineEnds::CrLf;
}

}  // namespace quodex
