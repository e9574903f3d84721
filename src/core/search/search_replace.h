#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "engine/line_types.h"
#include "search/search_engine.h"

namespace quodex {

// What a search works on: lines it can read and change. The editor's text in the GUI; a
// vector of lines in scripts and tests.
class SearchableText {
  public:
    virtual ~SearchableText() = default;
    virtual LineCount LineTotal() const = 0;
    virtual std::string_view Line(LineCount index) const = 0;
    virtual void ReplaceInLine(LineCount index, std::size_t start, std::size_t length,
                               std::string_view text) = 0;
};

class LinesText : public SearchableText {
  public:
    explicit LinesText(std::vector<std::string> initial) : lines(std::move(initial)) {}
    LineCount LineTotal() const override { return static_cast<LineCount>(lines.size()); }
    std::string_view Line(LineCount index) const override {
        return lines[static_cast<std::size_t>(index)];
    }
    void ReplaceInLine(LineCount index, std::size_t start, std::size_t length,
                       std::string_view text) override {
        lines[static_cast<std::size_t>(index)].replace(start, length, text);
    }
    std::vector<std::string> lines;
};

// A place in the text: line index and byte column, both from 0.
struct TextPoint {
    LineCount line = 0;
    std::size_t column = 0;
    bool operator==(const TextPoint&) const = default;
    auto operator<=>(const TextPoint&) const = default;
};

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
    bool entireScope = false;  // the whole text, not from (or up to) the caret
    bool selectedOnly = false;
    bool replace = false;
    bool replaceAll = false;
    bool prompt = false;
};

enum class SelectionShape { Stream, Lines, Column };

struct SearchRequest {
    std::string pattern;
    std::string replacement;
    SearchOptions options;
    TextPoint caret;
    TextPoint selectionBegin;  // no selection when begin == end
    TextPoint selectionEnd;
    SelectionShape selectionShape = SelectionShape::Stream;
};

struct FoundText {
    LineCount line = 0;
    LineMatch match;
    bool operator==(const FoundText&) const = default;
};

enum class ReplaceAnswer { Cancel, Skip, Replace, ReplaceAll };

// Asked before each replacement while prompting; the match is to be shown to the user.
using ReplaceQuestion = std::function<ReplaceAnswer(const FoundText&)>;

struct SearchOutcome {
    // Matches visited: the match found in find mode; in replace mode every match offered or
    // replaced, skipped and cancelled ones included.
    long long count = 0;
    // Find mode: the match to select.
    std::optional<FoundText> found;
    // Where the caret goes: the end of the match found (its start backward), or just after the
    // last replacement; unchanged when nothing was found or replaced.
    TextPoint caret;
    bool cancelled = false;
    long long replaced = 0;
};

// Finds, or finds and replaces, the pattern in the text:
//   - scope: the selection when selectedOnly and there is one (whole lines for a line
//     selection, the columns of a column selection); otherwise every line, starting at the
//     caret (forward) or ending at it (backward) unless entireScope;
//   - every line goes to the engine whole and a match counts only if it lies inside the scope;
//     lines are taken top to bottom (bottom to top backward), a line's matches left to right
//     without overlap (right to left backward);
//   - find: the first match; replace: each match in turn, asking first while prompting
//     (replace, skip, replace all the rest, cancel); forward, the search goes on after the
//     inserted text;
//   - an empty pattern finds nothing. A pattern the engine refuses is a Failure, and then
//     nothing has been changed.
Result<SearchOutcome> SearchReplace(SearchableText& text, SearchEngine& engine,
                                    const SearchRequest& request,
                                    const ReplaceQuestion& question = {});

// Whether any line of text holds a match, for passing blocks that hold none.
bool HoldsMatch(SearchableText& text, SearchEngine& engine);

}  // namespace quodex
