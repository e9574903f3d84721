#include "engine/long_line_view.h"

namespace quodex {
namespace {

// Whether the bytes of a line may be cut before index at.
bool IsCut(std::string_view line, std::size_t at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    return (byte & 0xC0) != 0x80 && byte != '\n' && line[at - 1] != '\r';
}

}  // namespace

std::size_t PieceEnd(std::string_view line, std::size_t from, std::size_t piece) {
    const std::size_t mark = from + piece;
    if (mark >= line.size())
        return line.size();
    // A UTF-8 character is at most four bytes: a cut is found within three steps back unless
    // the bytes are not UTF-8 or the line holds runs of CR or LF, which are rare enough to be
    // passed forward.
    for (std::size_t back = 0; back < 4 && mark - back > from; ++back) {
        if (IsCut(line, mark - back))
            return mark - back;
    }
    for (std::size_t at = mark + 1; at < line.size(); ++at) {
        if (IsCut(line, at))
            return at;
    }
    return line.size();
}

std::optional<PiecedText> PieceLongLines(const LineBlock& block, std::size_t limit,
                                         std::size_t piece) {
    if (block.LongestLine() <= limit)
        return std::nullopt;
    const std::string_view end = block.EndBytes();
    PiecedText shown;
    shown.text.reserve(block.JoinedText().size() + block.JoinedText().size() / piece * end.size());
    for (std::size_t i = 0; i < block.Count(); ++i) {
        if (i > 0)
            shown.text += end;
        const std::string_view line = block[i];
        if (line.size() <= limit) {
            shown.text += line;
            continue;
        }
        for (std::size_t from = 0; from < line.size();) {
            const std::size_t to = PieceEnd(line, from, piece);
            if (from > 0) {
                shown.softEnds.push_back(shown.text.size());
                shown.text += end;
            }
            shown.text += line.substr(from, to - from);
            from = to;
        }
    }
    return shown;
}

}  // namespace quodex
