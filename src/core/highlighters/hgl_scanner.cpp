/*
 * Turns a highlighter definition into lookup tables and answers the questions ScanLine asks while
 * it cuts a line. The constructor builds one word set per keyword style and marks word, symbol and
 * delimiter bytes in tables indexed by byte value; the lookups change nothing afterwards. The
 * definition is held by reference and still read during scans, so it must outlive the scanner.
 */
#include "highlighters/hgl_scanner.h"

#include "app/ascii_case.h"

namespace quodex {

HglScanner::HglScanner(const UserHighlighterDefinition& definition) : def_(definition) {
    names_ = {"Default", "Comment", "String", "Number", "Symbol"};
    for (const auto& group : def_.keywords) {
        // Groups start at style 5, so groups 0 to 26 take styles 5 to 31; the next would get 5 +
        // 27 = 32 and is merged instead.
        if (FirstKeywordGroup + static_cast<int>(groups_.size()) > kMaxStyle) {
            // Words of groups past the last style join the last group.
            auto& last = groups_.back();
            for (const auto& word : group.words)
                last.insert(def_.caseSensitive ? word : LowerAscii(word));
            continue;
        }
        auto& words = groups_.emplace_back();
        for (const auto& word : group.words)
            words.insert(def_.caseSensitive ? word : LowerAscii(word));
        names_.push_back(group.name);
    }
    styleCount_ = static_cast<int>(names_.size());
    // Bytes from 0x80 up count as word bytes, which keeps a multi-byte UTF-8 letter inside one
    // word.
    for (int c = 0; c < 256; ++c)
        wordBytes_[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    for (unsigned char c : def_.symbols)
        symbolBytes_[c] = true;
    for (unsigned char c : def_.stringDelimiters)
        delimiterBytes_[c] = true;
}

int HglScanner::KeywordStyle(std::string_view word) const {
    if (groups_.empty())
        return Default;
    // Most words fold in place; a rare long one in a string of its own.
    char folded[64];
    std::string longFolded;
    std::string_view key = word;
    if (!def_.caseSensitive) {
        if (word.size() > sizeof folded) {
            longFolded = LowerAscii(word);
            key = longFolded;
        } else {
            for (std::size_t i = 0; i < word.size(); ++i)
                folded[i] = FoldAsciiCase(word[i]);
            key = std::string_view(folded, word.size());
        }
    }
    // A word listed in two groups takes the style of the earlier one.
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].find(key) != groups_[g].end())
            return FirstKeywordGroup + static_cast<int>(g);
    return Default;
}

int HglScanner::BlockCommentAt(std::string_view line, std::size_t at) const {
    for (std::size_t k = 0; k < def_.blockComments.size(); ++k) {
        const std::string& open = def_.blockComments[k].first;
        // An empty marker would match at every position. A marker cut off by the end of the line
        // does not match.
        if (!open.empty() && line.compare(at, open.size(), open) == 0)
            return static_cast<int>(k);
    }
    return -1;
}

bool HglScanner::LineCommentAt(std::string_view line, std::size_t at) const {
    for (const auto& marker : def_.lineComments)
        if (!marker.empty() && line.compare(at, marker.size(), marker) == 0)
            return true;
    return false;
}

}  // namespace quodex
