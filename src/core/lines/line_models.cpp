/*
 * Collects text lines into strings of their own, which may outlive the text.
 */
#include "lines/line_models.h"

namespace quodex {

std::vector<std::string> CutLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace quodex
