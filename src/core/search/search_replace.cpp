/*
 * Finds or replaces matches line by line inside a range worked out once per call. SearchReplace
 * prepares the engine and builds a Scope, which gives the lines to visit and the bytes of each
 * that count. SearchForward or SearchBackward walks those lines and, when replacing, hands matches
 * to a Replacer, which asks, expands the replacement and edits the line. The walker owns the
 * SearchOutcome, and the Replacer updates it through a reference.
 */
#include "search/search_replace.h"

#include <algorithm>
#include <string>

namespace quodex {

namespace {

// As an upper limit this means the line is not cut off on the right.
constexpr std::size_t kLineEnd = std::string_view::npos;

// The byte range of one line that lies in the scope.
struct LineScope {
    std::size_t from = 0;
    std::size_t to = kLineEnd;
    // Both ends must fit: in the range 3 to 8 a match at 5 of length 3 counts, as it ends at 8,
    // but one at 6 of length 3 does not.
    bool Contains(const LineMatch& m) const { return m.start >= from && m.End() <= to; }
};

// Turns the request into a range of lines and, through Of, a byte range for each. The columns are
// those from before any edit; a walker that changes a line has to adjust its own LineScope.
class Scope {
  public:
    Scope(const SearchableText& text, const SearchRequest& request) {
        const SearchOptions& o = request.options;
        // The selection may run either way. TextPoint compares by line first, then by column.
        TextPoint a = std::min(request.selectionBegin, request.selectionEnd);
        TextPoint b = std::max(request.selectionBegin, request.selectionEnd);
        last_ = text.LineTotal() - 1;
        // With an empty selection selectedOnly has no effect, and the caret rules below apply.
        if (o.selectedOnly && a != b) {
            first_ = a.line;
            last_ = std::min(b.line, last_);
            shape_ = request.selectionShape;
            begin_ = a;
            end_ = b;
            if (shape_ == SelectionShape::Column) {
                begin_.column =
                    std::min(request.selectionBegin.column, request.selectionEnd.column);
                end_.column = std::max(request.selectionBegin.column, request.selectionEnd.column);
            }
            selection_ = true;
        } else if (!o.entireScope) {
            if (o.backward) {
                // For a caret below the last line only last_ is clamped. end_ keeps the caret's
                // line, so its column then limits no line.
                last_ = std::min(request.caret.line, last_);
                end_ = request.caret;
                endsAtCaret_ = true;
            } else {
                first_ = request.caret.line;
                begin_ = request.caret;
                startsAtCaret_ = true;
            }
        }
    }

    LineCount First() const { return first_; }
    LineCount Last() const { return last_; }

    LineScope Of(LineCount line) const {
        LineScope s;
        if (selection_) {
            switch (shape_) {
                case SelectionShape::Lines:
                    break;
                case SelectionShape::Column:
                    s.from = begin_.column;
                    s.to = end_.column;
                    break;
                case SelectionShape::Stream:
                    // Only the first and last lines are cut; lines between count whole, and a
                    // selection within one line gets both limits.
                    if (line == begin_.line)
                        s.from = begin_.column;
                    if (line == end_.line)
                        s.to = end_.column;
                    break;
            }
            return s;
        }
        if (startsAtCaret_ && line == begin_.line)
            s.from = begin_.column;
        if (endsAtCaret_ && line == end_.line)
            s.to = end_.column;
        return s;
    }

  private:
    LineCount first_ = 0;
    LineCount last_ = -1;
    bool selection_ = false;
    bool startsAtCaret_ = false;
    bool endsAtCaret_ = false;
    SelectionShape shape_ = SelectionShape::Stream;
    TextPoint begin_;
    TextPoint end_;
};

// Carries a replace run's answers and counts from match to match.
class Replacer {
  public:
    Replacer(SearchableText& text, SearchEngine& engine, const SearchRequest& request,
             const ReplaceQuestion& question, SearchOutcome& outcome)
        : text_(text),
          engine_(engine),
          request_(request),
          question_(question),
          outcome_(outcome),
          askEach_(request.options.prompt) {}

    // Replace without prompt and without replace-all changes the first match only.
    bool Done() const { return outcome_.cancelled || (onlyOne_ && outcome_.replaced > 0); }

    // Offers one match; answers the length of the text now standing in its place, or nullopt
    // when the match was skipped. Sets outcome.cancelled on Cancel.
    std::optional<std::size_t> Offer(LineCount line, const LineMatch& m) {
        ++outcome_.count;
        if (askEach_ && !allTheRest_) {
            // Without a question function a prompted run replaces each match as if the answer were
            // Replace.
            ReplaceAnswer answer =
                question_ ? question_(FoundText{line, m}) : ReplaceAnswer::Replace;
            if (answer == ReplaceAnswer::Cancel) {
                outcome_.cancelled = true;
                return std::nullopt;
            }
            if (answer == ReplaceAnswer::Skip)
                return std::nullopt;
            // This match is replaced too, and later ones go unasked for as long as this Replacer
            // lives, which is one SearchReplace call.
            if (answer == ReplaceAnswer::ReplaceAll)
                allTheRest_ = true;
        }
        // The replacement is built completely before the line changes, because Expand may copy
        // group text from the old line.
        scratch_.clear();
        engine_.Expand(text_.Line(line), m, request_.replacement, scratch_);
        text_.ReplaceInLine(line, m.start, m.length, scratch_);
        ++outcome_.replaced;
        return scratch_.size();
    }

  private:
    SearchableText& text_;
    SearchEngine& engine_;
    const SearchRequest& request_;
    const ReplaceQuestion& question_;
    SearchOutcome& outcome_;
    bool askEach_;
    bool allTheRest_ = false;
    // This initializer reads request_, so request_ must stay declared above it.
    bool onlyOne_ = !request_.options.prompt && !request_.options.replaceAll;
    std::string scratch_;
};

SearchOutcome SearchForward(SearchableText& text, SearchEngine& engine,
                            const SearchRequest& request, const Scope& scope,
                            const ReplaceQuestion& question) {
    SearchOutcome outcome;
    outcome.caret = request.caret;
    Replacer replacer(text, engine, request, question, outcome);
    for (LineCount line = scope.First(); line <= scope.Last(); ++line) {
        LineScope in = scope.Of(line);
        // The search starts at 0 rather than at in.from, so the scope does not shift the matches:
        // for "aa" in "aaaa" with a scope from 1, the matches are at 0 and 2, and only the second
        // counts.
        std::size_t from = 0;
        while (auto m = engine.FindIn(text.Line(line), from)) {
            // Matches come from left to right, so the first one that passes the right limit ends
            // the line.
            if (m->start >= in.to || (in.to != kLineEnd && m->End() > in.to))
                break;
            // An empty match would be found again at the same place, so the search steps one byte
            // on. That can put from one past the line's end, where RegexSearch finds nothing.
            from = m->End() + (m->length == 0 ? 1 : 0);
            if (!in.Contains(*m))
                continue;
            if (!request.options.replace) {
                outcome.count = 1;
                outcome.found = FoundText{line, *m};
                outcome.caret = TextPoint{line, m->End()};
                return outcome;
            }
            std::optional<std::size_t> inserted = replacer.Offer(line, *m);
            if (outcome.cancelled)
                return outcome;
            if (!inserted)
                continue;
            // The right limit moves with the text: with a limit of 10, replacing 3 bytes by 5
            // makes it 12.
            if (in.to != kLineEnd)
                in.to = in.to + *inserted - m->length;
            // Going on after the inserted text keeps a replacement from being searched: "a" to
            // "aa" turns "aba" into "aabaa" and stops.
            from = m->start + *inserted + (m->length == 0 ? 1 : 0);
            outcome.caret = TextPoint{line, m->start + *inserted};
            if (replacer.Done())
                return outcome;
        }
    }
    return outcome;
}

// Collects a line's matches from left to right, as SearchForward does, and then visits them from
// the right. An edit moves only the bytes after it, so the stored offsets of the matches still to
// come stay valid and the scope needs no adjusting.
SearchOutcome SearchBackward(SearchableText& text, SearchEngine& engine,
                             const SearchRequest& request, const Scope& scope,
                             const ReplaceQuestion& question) {
    SearchOutcome outcome;
    outcome.caret = request.caret;
    Replacer replacer(text, engine, request, question, outcome);
    std::vector<LineMatch> matches;
    // With First() at 0 the loop ends when line reaches -1, so it relies on LineCount being
    // signed.
    for (LineCount line = scope.Last(); line >= scope.First(); --line) {
        LineScope in = scope.Of(line);
        matches.clear();
        std::size_t from = 0;
        while (auto m = engine.FindIn(text.Line(line), from)) {
            if (m->start >= in.to || (in.to != kLineEnd && m->End() > in.to))
                break;
            from = m->End() + (m->length == 0 ? 1 : 0);
            if (in.Contains(*m))
                matches.push_back(*m);
        }
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            if (!request.options.replace) {
                outcome.count = 1;
                outcome.found = FoundText{line, *it};
                outcome.caret = TextPoint{line, it->start};
                return outcome;
            }
            // Find it again so that the engine's last match is this one (its groups).
            engine.FindIn(text.Line(line), it->start);
            std::optional<std::size_t> inserted = replacer.Offer(line, *it);
            if (outcome.cancelled)
                return outcome;
            // The caret goes to the start of the new text, so a later backward search from it
            // continues to the left.
            if (inserted)
                outcome.caret = TextPoint{line, it->start};
            if (replacer.Done())
                return outcome;
        }
    }
    return outcome;
}

}  // namespace

Result<SearchOutcome> SearchReplace(SearchableText& text, SearchEngine& engine,
                                    const SearchRequest& request, const ReplaceQuestion& question) {
    if (Status prepared =
            engine.Prepare(request.pattern, request.options.matchCase, request.options.wholeWord);
        !prepared.ok()) {
        return prepared.failure();
    }
    // Scope takes LineTotal() - 1 as the last line, so a text without lines must return before one
    // is built.
    if (request.pattern.empty() || text.LineTotal() == 0) {
        SearchOutcome none;
        none.caret = request.caret;
        return none;
    }
    Scope scope(text, request);
    return request.options.backward ? SearchBackward(text, engine, request, scope, question)
                                    : SearchForward(text, engine, request, scope, question);
}

// The engine must already be prepared. The scan stops at the first match.
bool HoldsMatch(SearchableText& text, SearchEngine& engine) {
    for (LineCount line = 0; line < text.LineTotal(); ++line) {
        if (engine.FindIn(text.Line(line), 0))
            return true;
    }
    return false;
}

}  // namespace quodex
