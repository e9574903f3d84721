#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "highlighters/hgl_file.h"

namespace quodex {

// Cuts lines of text into the kinds a user highlighter colours. A line is scanned on its own,
// given only whether it starts inside a block comment, so an editor can colour just the lines
// it shows and the ones an edit changed.
class HglScanner {
  public:
    // Style numbers: the fixed kinds, then one per keyword group in the file's order.
    enum Style : int { Default = 0, Comment, String, Number, Symbol, FirstKeywordGroup };
    // Scintilla keeps styles 32 and up for its own; later keyword groups share the last one.
    static constexpr int kMaxStyle = 31;
    // A line starts outside any block comment (0) or inside block comment k (k + 1).
    using LineState = int;

    explicit HglScanner(const UserHighlighterDefinition& definition);

    int StyleCount() const { return styleCount_; }
    // The attribute name of a style: "Default", "Comment", ... or the keyword group's name.
    const std::string& StyleName(int style) const { return names_[style]; }

    // Calls onRun(offset, length, style) for consecutive runs covering the whole line (line
    // ends included) and answers the state the next line starts in.
    template <typename Run>
    LineState ScanLine(std::string_view line, LineState state, Run&& onRun) const;

  private:
    bool IsWordByte(unsigned char c) const { return wordBytes_[c]; }
    int KeywordStyle(std::string_view word) const;
    // The block comment whose opening marker starts at line[at], or -1.
    int BlockCommentAt(std::string_view line, std::size_t at) const;
    bool LineCommentAt(std::string_view line, std::size_t at) const;

    // Words are looked up as views of the line, without copying them.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const {
            return std::hash<std::string_view>()(word);
        }
    };
    using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

    const UserHighlighterDefinition& def_;
    std::vector<WordSet> groups_;
    std::vector<std::string> names_;
    std::array<bool, 256> wordBytes_{};
    std::array<bool, 256> symbolBytes_{};
    std::array<bool, 256> delimiterBytes_{};
    int styleCount_ = 0;
};

template <typename Run>
HglScanner::LineState HglScanner::ScanLine(std::string_view line, LineState state,
                                           Run&& onRun) const {
    std::size_t at = 0;
    std::size_t runStart = 0;
    int runStyle = Default;
    auto mark = [&](std::size_t from, std::size_t to, int style) {
        if (from >= to)
            return;
        if (style != runStyle) {
            if (from > runStart)
                onRun(runStart, from - runStart, runStyle);
            runStart = from;
            runStyle = style;
        }
    };
    const std::size_t n = line.size();
    while (at < n) {
        if (state > 0) {
            const std::string& close = def_.blockComments[state - 1].second;
            auto end = line.find(close, at);
            std::size_t to = end == std::string_view::npos ? n : end + close.size();
            mark(at, to, Comment);
            at = to;
            if (end != std::string_view::npos)
                state = 0;
            continue;
        }
        const auto c = static_cast<unsigned char>(line[at]);
        if (int block = BlockCommentAt(line, at); block >= 0) {
            mark(at, at + def_.blockComments[block].first.size(), Comment);
            at += def_.blockComments[block].first.size();
            state = block + 1;
        } else if (LineCommentAt(line, at)) {
            mark(at, n, Comment);
            at = n;
        } else if (delimiterBytes_[c]) {
            std::size_t to = at + 1;
            while (to < n && line[to] != line[at] && line[to] != '\r' && line[to] != '\n') {
                if (def_.stringEscape != 0 && line[to] == def_.stringEscape && to + 1 < n)
                    ++to;
                ++to;
            }
            if (to < n && line[to] == line[at])
                ++to;
            mark(at, to, String);
            at = to;
        } else if (def_.numbers && c >= '0' && c <= '9') {
            std::size_t to = at + 1;
            while (to < n && (IsWordByte(static_cast<unsigned char>(line[to])) || line[to] == '.'))
                ++to;
            mark(at, to, Number);
            at = to;
        } else if (IsWordByte(c)) {
            std::size_t to = at + 1;
            while (to < n && IsWordByte(static_cast<unsigned char>(line[to])))
                ++to;
            mark(at, to, KeywordStyle(line.substr(at, to - at)));
            at = to;
        } else {
            mark(at, at + 1, symbolBytes_[c] ? Symbol : Default);
            ++at;
        }
    }
    if (n > runStart)
        onRun(runStart, n - runStart, runStyle);
    return state;
}

}  // namespace quodex
