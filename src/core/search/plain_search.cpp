/*
 * Finds a literal byte string in a line, optionally ignoring case or accepting whole words only.
 * The constructor fills the fold and word-byte tables; Prepare folds the pattern through the
 * first, and a search folds the line the same way, so that a plain memmem decides. Prepare must
 * come before a search. Searches that ignore case overwrite one fold buffer in the object, so two
 * threads must not share it.
 */
#include "search/plain_search.h"

#include <cstring>

namespace quodex {

PlainSearch::PlainSearch(bool latin1Letters) {
    for (int c = 0; c < 256; ++c) {
        lower_[c] = static_cast<unsigned char>(c);
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c >= 'A' && c <= 'Z')
            lower_[c] = static_cast<unsigned char>(c + 32);
        // 0xD7 and 0xF7 are the multiplication and division signs, not letters. Capitals end at
        // 0xDE, so 0xC9 folds to 0xE9 while 0xDF stays as it is.
        if (latin1Letters && c >= 0xC0 && c != 0xD7 && c != 0xF7) {
            letter = true;
            if (c <= 0xDE)
                lower_[c] = static_cast<unsigned char>(c + 32);
        }
        if (latin1Letters && (c == 0xAA || c == 0xB5 || c == 0xBA))
            letter = true;
        wordByte_[c] = letter || (c >= '0' && c <= '9') || c == '_';
    }
}

Status PlainSearch::Prepare(std::string_view pattern, bool matchCase, bool wholeWord) {
    matchCase_ = matchCase;
    wholeWord_ = wholeWord;
    pattern_.assign(pattern);
    if (!matchCase_) {
        for (char& c : pattern_)
            c = static_cast<char>(lower_[static_cast<unsigned char>(c)]);
    }
    return Succeeded();
}

std::optional<LineMatch> PlainSearch::FindRaw(std::string_view line, std::size_t from) {
    if (pattern_.empty() || from > line.size() || line.size() - from < pattern_.size()) {
        return std::nullopt;
    }
    const char* haystack = line.data();
    if (!matchCase_) {
        folded_.resize(line.size());
        // Bytes before from are left stale, but indexes still equal the line's, so a hit's offset
        // needs no shift.
        for (std::size_t i = from; i < line.size(); ++i) {
            folded_[i] = static_cast<char>(lower_[static_cast<unsigned char>(line[i])]);
        }
        haystack = folded_.data();
    }
    const void* hit =
        ::memmem(haystack + from, line.size() - from, pattern_.data(), pattern_.size());
    if (!hit)
        return std::nullopt;
    return LineMatch{static_cast<std::size_t>(static_cast<const char*>(hit) - haystack),
                     pattern_.size()};
}

bool PlainSearch::IsWholeWord(std::string_view line, const LineMatch& m) const {
    bool before = m.start == 0 || !IsWordByte(static_cast<unsigned char>(line[m.start - 1]));
    bool after = m.End() >= line.size() || !IsWordByte(static_cast<unsigned char>(line[m.End()]));
    return before && after;
}

std::optional<LineMatch> PlainSearch::FindIn(std::string_view line, std::size_t from) {
    // Folding the line once serves every match in it.
    std::optional<LineMatch> m = FindRaw(line, from);
    while (m && wholeWord_ && !IsWholeWord(line, *m)) {
        // Stepping one byte, not the pattern's length, keeps overlapping candidates: "a.a" in
        // "xa.a.a" is refused at 1 because of the x, then accepted at 3.
        std::size_t next = m->start + 1;
        if (next > line.size() || line.size() - next < pattern_.size())
            return std::nullopt;
        const char* haystack = matchCase_ ? line.data() : folded_.data();
        const void* hit =
            ::memmem(haystack + next, line.size() - next, pattern_.data(), pattern_.size());
        if (!hit)
            return std::nullopt;
        m = LineMatch{static_cast<std::size_t>(static_cast<const char*>(hit) - haystack),
                      pattern_.size()};
    }
    return m;
}

void PlainSearch::Expand(std::string_view, const LineMatch&, std::string_view replacement,
                         std::string& out) {
    out.append(replacement);
}

}  // namespace quodex
