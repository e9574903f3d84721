#include "engine/long_line_view.h"

#include "common/utf8_bytes.h"

namespace quodex {
namespace {

// Whether the bytes of a line may be cut before index at.
bool IsCut(std::string_view line, std::size_t at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    return !IsUtf8Continuation(byte) && byte != '\n' && line[at - 1] != '\r';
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

std::vector<std::size_t> PieceCuts(std::string_view line, std::size_t piece) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = PieceEnd(line, 0, piece); at < line.size();
         at = PieceEnd(line, at, piece))
        cuts.push_back(at);
    return cuts;
}

std::vector<std::size_t> PieceStarts(const LineBlock& block, std::size_t limit, std::size_t piece) {
    std::vector<std::size_t> starts;
    if (block.LongestLine() <= limit)
        return starts;
    const std::size_t endSize = block.EndBytes().size();
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < block.Count(); ++i) {
        const std::string_view line = block[i];
        if (line.size() > limit) {
            for (std::size_t at : PieceCuts(line, piece))
                starts.push_back(lineStart + at);
        }
        lineStart += line.size() + endSize;
    }
    return starts;
}

}  // namespace quodex
