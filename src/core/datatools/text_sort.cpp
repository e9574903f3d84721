#include "datatools/text_sort.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

namespace quodex {

std::vector<std::string> CutLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

namespace {

// The collation key of a line: strxfrm of the case-folded line, so that comparing two keys
// byte-wise answers what strcoll would answer for the folded lines. One key per line turns the
// sort's n log n comparisons into plain byte comparisons.
std::string CollationKey(std::string_view line) {
    std::string folded(line.substr(0, std::min(line.size(), line.find('\0'))));
    for (char& c : folded)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string key(folded.size() * 2 + 16, '\0');
    std::size_t need = std::strxfrm(key.data(), folded.c_str(), key.size());
    if (need >= key.size()) {
        key.assign(need + 1, '\0');
        std::strxfrm(key.data(), folded.c_str(), key.size());
    }
    key.resize(need);
    return key;
}

}  // namespace

int CompareLinesForSort(std::string_view a, std::string_view b) {
    return CollationKey(a).compare(CollationKey(b));
}

std::vector<std::string> SortLines(std::vector<std::string> lines, bool removeDuplicates,
                                   bool descending) {
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& line : lines)
        keys.push_back(CollationKey(line));

    // Order of source positions by key, equal keys by source position, so that each group of
    // equal lines starts with the first one met.
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        int c = keys[x].compare(keys[y]);
        return c != 0 ? c < 0 : x < y;
    });

    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && keys[order[end]] == keys[order[i]])
            ++end;
        if (removeDuplicates) {
            sorted.push_back(std::move(lines[order[i]]));
        } else {
            // A line equal to lines already placed goes before them: later ones come first.
            for (std::size_t j = end; j > i; --j)
                sorted.push_back(std::move(lines[order[j - 1]]));
        }
        i = end;
    }
    if (descending)
        std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

std::string SortText(std::string_view text, SortAction action) {
    bool removeDuplicates = action == SortAction::SortAscRmDup ||
                            action == SortAction::SortDescRmDup || action == SortAction::DelDup;
    bool descending = action == SortAction::SortDesc || action == SortAction::SortDescRmDup;
    auto lines = SortLines(CutLines(text), removeDuplicates, descending);

    std::string result;
    for (const auto& line : lines) {
        result += line;
        result += "\r\n";
    }
    // Every command but DelDup drops the break after the last line.
    if (action != SortAction::DelDup && !result.empty())
        result.resize(result.size() - 2);
    return result;
}

}  // namespace quodex
