/*
 * Runs HglScanner line by line over a small definition and compares the style of each byte, drawn
 * as one letter. The state returned for one line is fed into the next, which is how an open block
 * comment reaches the following line.
 */
#include "highlighters/hgl_scanner.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

// Each byte of the line as the letter of its style: d default, c comment, s string, n number,
// y symbol, then A, B, ... for the keyword groups.
std::string Styles(const HglScanner& scanner, std::string_view line, int& state) {
    // A "?" left in the result means the scanner reported no style for that byte, so gaps show up
    // as mismatches.
    std::string out(line.size(), '?');
    state = scanner.ScanLine(line, state, [&](std::size_t at, std::size_t length, int style) {
        char letter = style >= HglScanner::FirstKeywordGroup
                          ? static_cast<char>('A' + style - HglScanner::FirstKeywordGroup)
                          : "dcsny"[style];
        for (std::size_t i = at; i < at + length; ++i)
            out[i] = letter;
    });
    return out;
}

TEST(HglScanner, ColoursEachKindAndCarriesABlockCommentToTheNextLine) {
    UserHighlighterDefinition awk;
    awk.name = "AWK";
    awk.keywords = {{"Keywords", {"BEGIN", "print"}}, {"Functions", {"length"}}};
    awk.lineComments = {"#"};
    awk.blockComments = {{"/*", "*/"}};
    awk.stringDelimiters = "\"";
    awk.stringEscape = '\\';
    awk.symbols = "{}+";
    HglScanner scanner(awk);
    ASSERT_EQ(scanner.StyleCount(), 7);
    EXPECT_EQ(scanner.StyleName(6), "Functions");

    // The rows must run in this order, since the third leaves state 1 for the fourth. "begin"
    // matches BEGIN because the definition does not ask for case sensitivity, and the escaped
    // quote does not end the string.
    int state = 0;
    struct Line {
        std::string_view text;
        std::string_view styles;
        int stateAfter;
    } lines[] = {
        {"begin { print \"a\\\"b\" 12 }\r\n", "AAAAAdydAAAAAdssssssdnndydd", 0},
        {"x+length(y) # note\n", "dyBBBBBBddddccccccc", 0},
        {"a /* open\n", "ddcccccccc", 1},
        {"still */ print\n", "ccccccccdAAAAAd", 0},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(Styles(scanner, line.text, state), line.styles) << line.text;
        EXPECT_EQ(state, line.stateAfter) << line.text;
    }
}

}  // namespace
}  // namespace quodex
