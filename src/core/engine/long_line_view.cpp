/*
 * Joins a block's lines into a separate display text, shortening the overlong ones; the block
 * itself stays unchanged.
 */
#include "engine/long_line_view.h"

namespace quodex {

std::string CutLineNote(std::size_t bytesNotShown) {
    return " [... " + std::to_string(bytesNotShown) + " more bytes not shown]";
}

std::optional<std::string> CutLongLines(const LineBlock& block, std::size_t limit) {
    if (block.LongestLine() <= limit)
        return std::nullopt;
    std::string shown;
    for (std::size_t i = 0; i < block.Count(); ++i) {
        if (i > 0)
            shown += block.EndBytes();
        const std::string_view line = block[i];
        if (line.size() <= limit) {
            shown += line;
            continue;
        }
        std::size_t cut = limit;
        // line[cut] exists because the line is longer than limit. With limit 4 and a two-byte
        // character at bytes 3 and 4, cut drops to 3.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        shown += line.substr(0, cut);
        // Counted from cut, not limit, so the bytes backed over are included.
        shown += CutLineNote(line.size() - cut);
    }
    return shown;
}

}  // namespace quodex
