/*
 * Checks the plain and the regular expression engine on single lines held in memory. Prepare takes
 * the pattern and refuses a faulty expression; FindIn then gives the next match from a byte offset
 * on, as start and length. AllMatches repeats FindIn to collect the matches of a line, and the
 * replacement test hands a found match to Expand, which builds the text to insert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/plain_search.h"
#include "search/regex_search.h"

namespace quodex {
namespace {

std::vector<LineMatch> AllMatches(SearchEngine& engine, std::string_view line) {
    std::vector<LineMatch> out;
    std::size_t from = 0;
    while (auto m = engine.FindIn(line, from)) {
        out.push_back(*m);
        // An empty match ends where it starts, so without the extra step the loop would find it
        // again forever.
        from = m->End() + (m->length == 0 ? 1 : 0);
    }
    return out;
}

struct PlainCase {
    const char* pattern;
    const char* line;
    bool matchCase;
    bool wholeWord;
    bool latin1;
    std::vector<std::size_t> starts;
};

TEST(PlainSearch, FindsBytesWithCaseFoldingAndWordBoundaries) {
    // With wholeWord, "cat" is refused at 7 (a letter before it) and at 11 (an underscore after
    // it), which leaves 0, 17 and 23. The latin1 flag makes the byte e9 a letter: it then folds
    // with c9, and "caf" before it is no whole word.
    const std::vector<PlainCase> cases = {
        {"abc", "xABCx abc", false, false, false, {1, 6}},
        {"abc", "xABCx abc", true, false, false, {6}},
        {"aa", "aaaaa", true, false, false, {0, 2}},
        {"cat", "cat concat cat_1 cat. (cat)", false, true, false, {0, 17, 23}},
        {"x1", "x1 ax1 x1_ x1", true, true, false, {0, 11}},
        {"\xe9t\xe9", "\xc9T\xc9 \xe9t\xe9", false, false, true, {0, 4}},
        {"\xe9t\xe9", "\xc9T\xc9 \xe9t\xe9", false, false, false, {4}},
        {"caf", "caf\xe9 caf", false, true, true, {5}},
        {"caf", "caf\xe9 caf", false, true, false, {0, 5}},
        {"", "anything", false, false, false, {}},
        {"a\r\nb", "a b", false, false, false, {}},
    };
    for (const PlainCase& c : cases) {
        PlainSearch engine(c.latin1);
        ASSERT_TRUE(engine.Prepare(c.pattern, c.matchCase, c.wholeWord).ok());
        std::vector<std::size_t> starts;
        for (const LineMatch& m : AllMatches(engine, c.line))
            starts.push_back(m.start);
        EXPECT_EQ(starts, c.starts) << c.pattern << " in " << c.line;
    }
}

TEST(RegexSearch, MatchesPerLineIgnoringCaseUnlessAsked) {
    RegexSearch engine;
    ASSERT_TRUE(engine.Prepare("err(or)?\\b", false, true).ok());
    auto ms = AllMatches(engine, "ERROR, err; terror");
    ASSERT_EQ(ms.size(), 3u);
    EXPECT_EQ(ms[0], (LineMatch{0, 5}));
    EXPECT_EQ(ms[1], (LineMatch{7, 3}));
    EXPECT_EQ(ms[2], (LineMatch{13, 5}));  // whole words has no effect on expressions

    // Preparing the same engine again replaces both the expression and the case rule.
    ASSERT_TRUE(engine.Prepare("err", true, false).ok());
    EXPECT_EQ(AllMatches(engine, "ERR err").size(), 1u);
}

TEST(RegexSearch, ReplacementTakesGroupsAndEscapes) {
    struct Case {
        const char* pattern;
        const char* line;
        const char* replacement;
        const char* expected;
    };
    // A group number takes a second digit only up to 14: "$14" gives "e", but "$15" is group 1,
    // "1", followed by a plain "5". A group that took no part in the match expands to nothing.
    const std::vector<Case> cases = {
        {"(\\w+)@(\\w+)", "joe@host", "$2 at $1", "host at joe"},
        {"(a)(b)", "ab", "[$0]", "[ab]"},
        {"(a)(b)", "ab", "\\$1 \\\\ $", "$1 \\ $"},
        {"(1)(2)(3)(4)(5)(6)(7)(8)(9)(a)(b)(c)(d)(e)", "123456789abcde", "$14$12$10", "eca"},
        {"(1)(2)(3)(4)(5)(6)(7)(8)(9)(a)(b)(c)(d)(e)(f)", "123456789abcdef", "$15", "15"},
        {"(x)|(y)", "y", "<$1>", "<>"},
    };
    for (const Case& c : cases) {
        RegexSearch engine;
        ASSERT_TRUE(engine.Prepare(c.pattern, true, false).ok()) << c.pattern;
        auto m = engine.FindIn(c.line, 0);
        ASSERT_TRUE(m) << c.pattern;
        std::string out;
        engine.Expand(c.line, *m, c.replacement, out);
        EXPECT_EQ(out, c.expected) << c.pattern << " / " << c.replacement;
    }
}

TEST(RegexSearch, InvalidExpressionIsAnErrorWithTheEnginesMessage) {
    RegexSearch engine;
    Status s = engine.Prepare("a(b", false, false);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "Invalid regular expression: missing closing parenthesis at offset 3");
    // After a failed Prepare the engine can still be asked and finds nothing.
    EXPECT_FALSE(engine.FindIn("a(b", 0));
}

TEST(RegexSearch, BytesThatAreNotUtf8NeitherMatchNorFail) {
    RegexSearch utf8(true);
    ASSERT_TRUE(utf8.Prepare("d.f", false, false).ok());
    // The literal is split because "f" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_FALSE(
        utf8.FindIn("d\xff"
                    "f",
                    0));
    // Here "." takes both bytes of one character.
    EXPECT_TRUE(
        utf8.FindIn("d\xc3\xa9"
                    "f",
                    0));
    RegexSearch bytes(false);
    ASSERT_TRUE(bytes.Prepare("d.f", false, false).ok());
    EXPECT_TRUE(
        bytes.FindIn("d\xff"
                     "f",
                     0));
}

}  // namespace
}  // namespace quodex
