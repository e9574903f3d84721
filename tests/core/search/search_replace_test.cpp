// The search-and-replace contract over lines: scope, order, prompting and counts.

#include "search/search_replace.h"

#include <gtest/gtest.h>

#include <deque>

#include "search/plain_search.h"
#include "search/regex_search.h"

namespace quodex {
namespace {

SearchRequest Request(std::string pattern, SearchOptions options, TextPoint caret = {}) {
    SearchRequest r;
    r.pattern = std::move(pattern);
    r.options = options;
    r.caret = caret;
    return r;
}

SearchOptions Forward() {
    return SearchOptions{};
}
SearchOptions Backward() {
    SearchOptions o;
    o.backward = true;
    return o;
}

// The engine is passed unprepared, since the pattern travels in the request. The check is an
// EXPECT because an ASSERT cannot stand in a function that returns a value.
std::optional<FoundText> Find(LinesText& text, const SearchRequest& r) {
    PlainSearch engine;
    auto outcome = SearchReplace(text, engine, r);
    EXPECT_TRUE(outcome.ok());
    return outcome.value().found;
}

TEST(SearchReplace, FindStartsAtTheCaretUnlessTheScopeIsEntire) {
    LinesText text({"foo one", "two foo", "foo three"});
    // Forward from the caret: a match starting before it is outside the scope.
    EXPECT_EQ(Find(text, Request("foo", Forward(), {1, 1})), (FoundText{1, {4, 3}}));
    // A match that starts exactly at the caret is still in scope; one column further on, the
    // search moves to the next line.
    EXPECT_EQ(Find(text, Request("foo", Forward(), {1, 4})), (FoundText{1, {4, 3}}));
    EXPECT_EQ(Find(text, Request("foo", Forward(), {1, 5})), (FoundText{2, {0, 3}}));
    // Backward up to the caret: a match must end before it.
    EXPECT_EQ(Find(text, Request("foo", Backward(), {1, 6})), (FoundText{0, {0, 3}}));
    // The match covers columns 4 to 6 and so ends at 7. A caret at 7 just lets it in, while a
    // caret at 6 cuts it off and sends the search to the line above.
    EXPECT_EQ(Find(text, Request("foo", Backward(), {1, 7})), (FoundText{1, {4, 3}}));
    SearchOptions entire;
    entire.entireScope = true;
    // The caret stands behind every match here, yet the first one is found: the entire scope
    // ignores it.
    EXPECT_EQ(Find(text, Request("foo", entire, {2, 9})), (FoundText{0, {0, 3}}));
    entire.backward = true;
    EXPECT_EQ(Find(text, Request("foo", entire, {0, 0})), (FoundText{2, {0, 3}}));
    EXPECT_FALSE(Find(text, Request("", entire)));
    EXPECT_FALSE(Find(text, Request("foo\r\nfoo", entire)));
}

TEST(SearchReplace, FindPlacesTheCaretAfterForwardAndBeforeBackward) {
    LinesText text({"a foo b foo"});
    PlainSearch engine;
    SearchOptions o;
    o.entireScope = true;
    auto f = SearchReplace(text, engine, Request("foo", o));
    EXPECT_EQ(f.value().count, 1);
    // The match covers columns 2 to 4. With the caret left behind it, a further search from the
    // caret goes on to the next match; backward, the caret at the match's start does the same.
    EXPECT_EQ(f.value().caret, (TextPoint{0, 5}));
    o.backward = true;
    auto b = SearchReplace(text, engine, Request("foo", o));
    EXPECT_EQ(b.value().found, (FoundText{0, {8, 3}}));
    EXPECT_EQ(b.value().caret, (TextPoint{0, 8}));
}

TEST(SearchReplace, SelectedTextOnlyLimitsTheScopeByShape) {
    LinesText text({"xx ab xx", "ab xx ab", "xx ab xx"});
    SearchOptions o;
    o.selectedOnly = true;
    // Replacing all matches marks each one in scope with "#", so the resulting lines show the
    // scope itself.
    o.replace = o.replaceAll = true;
    struct Case {
        SelectionShape shape;
        TextPoint begin, end;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {SelectionShape::Stream, {0, 4}, {1, 7}, {"xx ab xx", "# xx ab", "xx ab xx"}},
        {SelectionShape::Stream, {0, 3}, {1, 8}, {"xx # xx", "# xx #", "xx ab xx"}},
        {SelectionShape::Lines, {1, 4}, {2, 0}, {"xx ab xx", "# xx #", "xx # xx"}},
        {SelectionShape::Column, {0, 6}, {2, 2}, {"xx # xx", "ab xx ab", "xx # xx"}},
    };
    for (const Case& c : cases) {
        // A copy for each case, as the replacing changes the lines.
        LinesText t(text.lines);
        SearchRequest r = Request("ab", o);
        r.replacement = "#";
        r.selectionShape = c.shape;
        r.selectionBegin = c.begin;
        r.selectionEnd = c.end;
        PlainSearch engine;
        ASSERT_TRUE(SearchReplace(t, engine, r).ok());
        EXPECT_EQ(t.lines, c.expected) << static_cast<int>(c.shape);
    }
    // With nothing selected the option changes nothing.
    LinesText t(text.lines);
    SearchRequest r = Request("ab", o, {1, 0});
    r.replacement = "#";
    PlainSearch engine;
    EXPECT_EQ(SearchReplace(t, engine, r).value().replaced, 3);
}

TEST(SearchReplace, PromptAnswersDecideEachMatchAndAllAreCounted) {
    SearchOptions o;
    o.entireScope = o.replace = o.replaceAll = o.prompt = true;
    struct Case {
        std::vector<ReplaceAnswer> answers;
        std::vector<std::string> expected;
        long long count;
        bool cancelled;
    };
    using A = ReplaceAnswer;
    // The count is of matches met, not of replacements: skipped ones count, and so does the one
    // answered with Cancel, hence 2 for Replace then Cancel. What was replaced before a Cancel
    // stays replaced.
    const std::vector<Case> cases = {
        {{A::Replace, A::Skip, A::Replace, A::Skip}, {"B b", "B b"}, 4, false},
        {{A::Skip, A::ReplaceAll}, {"b B", "B B"}, 4, false},
        {{A::Replace, A::Cancel}, {"B b", "b b"}, 2, true},
        {{A::Cancel}, {"b b", "b b"}, 1, true},
    };
    for (const Case& c : cases) {
        LinesText text({"b b", "b b"});
        std::deque<A> answers(c.answers.begin(), c.answers.end());
        std::vector<FoundText> asked;
        RegexSearch engine;
        SearchRequest r = Request("b", o);
        r.replacement = "B";
        auto outcome = SearchReplace(text, engine, r, [&](const FoundText& f) {
            asked.push_back(f);
            // Each case must list an answer for every question, as front() on an empty deque is
            // undefined. ReplaceAll and Cancel come last because no question may follow them.
            A a = answers.front();
            answers.pop_front();
            return a;
        });
        EXPECT_EQ(text.lines, c.expected);
        EXPECT_EQ(outcome.value().count, c.count);
        EXPECT_EQ(outcome.value().cancelled, c.cancelled);
        EXPECT_EQ(asked.front(), (FoundText{0, {0, 1}}));
    }
}

TEST(SearchReplace, ReplaceGoesOnAfterTheInsertedTextAndBackwardFromTheRight) {
    SearchOptions o;
    o.entireScope = o.replace = o.replaceAll = true;
    LinesText text({"a-a", "", "aa"});
    PlainSearch engine;
    SearchRequest r = Request("a", o);
    r.replacement = "aa";
    auto outcome = SearchReplace(text, engine, r);
    EXPECT_EQ(text.lines, (std::vector<std::string>{"aa-aa", "", "aaaa"}));
    EXPECT_EQ(outcome.value().count, 4);
    EXPECT_EQ(outcome.value().caret, (TextPoint{2, 4}));

    // Backward, the line's matches are offered right to left.
    o.backward = o.prompt = true;
    LinesText back({"x1 x2 x3"});
    RegexSearch regex;
    SearchRequest rb = Request("x(\\d)", o);
    rb.replacement = "<$1>";
    std::vector<std::size_t> order;
    auto replaced = SearchReplace(back, regex, rb, [&](const FoundText& f) {
        order.push_back(f.match.start);
        return ReplaceAnswer::Replace;
    });
    ASSERT_TRUE(replaced.ok());
    // Each replacement makes the line longer by one. Going from right to left, that moves only
    // text already passed, so the offsets 6, 3 and 0 are those of the line as it was at first.
    EXPECT_EQ(order, (std::vector<std::size_t>{6, 3, 0}));
    EXPECT_EQ(back.lines[0], "<1> <2> <3>");
}

TEST(SearchReplace, EmptyMatchesAdvanceAndInvalidExpressionsChangeNothing) {
    SearchOptions o;
    o.entireScope = o.replace = o.replaceAll = true;
    LinesText text({"one", "two"});
    RegexSearch engine;
    // This matches the empty text at a line's start. It must be taken once per line, although the
    // start of the line still matches after the insertion.
    SearchRequest r = Request("^", o);
    r.replacement = "> ";
    EXPECT_EQ(SearchReplace(text, engine, r).value().replaced, 2);
    EXPECT_EQ(text.lines, (std::vector<std::string>{"> one", "> two"}));

    // The expression is refused before a line is touched, so the result of the run above must
    // still stand.
    r.pattern = "(";
    auto failed = SearchReplace(text, engine, r);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("missing closing parenthesis"), std::string::npos);
    EXPECT_EQ(text.lines, (std::vector<std::string>{"> one", "> two"}));
}

TEST(SearchReplace, ReplaceWithoutReplaceAllChangesTheFirstMatchOnly) {
    SearchOptions o;
    o.entireScope = o.replace = true;
    LinesText text({"a a", "a"});
    PlainSearch engine;
    SearchRequest r = Request("a", o);
    r.replacement = "b";
    EXPECT_EQ(SearchReplace(text, engine, r).value().replaced, 1);
    EXPECT_EQ(text.lines, (std::vector<std::string>{"b a", "a"}));
}

TEST(SearchReplace, HoldsMatchLooksAtEveryLine) {
    PlainSearch engine;
    // HoldsMatch takes no request, so the engine must be prepared beforehand, unlike in the
    // SearchReplace calls.
    ASSERT_TRUE(engine.Prepare("needle", false, false).ok());
    LinesText none({"hay", "hay"});
    // The match stands in the last line only, so a look at the first line alone would miss it.
    LinesText some({"hay", "NEEDLE"});
    EXPECT_FALSE(HoldsMatch(none, engine));
    EXPECT_TRUE(HoldsMatch(some, engine));
}

}  // namespace
}  // namespace quodex
