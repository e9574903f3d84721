// Each line model's step on the edge cases where the models part: a CR before an LF, a lone CR
// or LF, a break at the very end, a CR that is the last byte at hand. The document step is also
// held against the vectorised kernels that count by the same rule.

#include "lines/line_models.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lines/line_end_skip.h"
#include "vector_width_limit.h"

namespace quodex {
namespace {

using Lines = std::vector<std::string>;

// ---- Text lines and joined lines

struct TextCase {
    std::string text;
    Lines lines;   // text lines: a final break starts no further line
    Lines joined;  // joined lines: every break separates two lines
    friend void PrintTo(const TextCase& c, std::ostream* out) {
        *out << ::testing::PrintToString(c.text);
    }
};

class TextLinesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextLinesTest, CutsAtEveryKindOfBreak) {
    const TextCase& c = GetParam();
    EXPECT_EQ(CutLines(c.text), c.lines);
    Lines joined;
    ForEachJoinedLine(c.text, [&](std::string_view line) { joined.emplace_back(line); });
    EXPECT_EQ(joined, c.joined);
}

// A reader of a stream sees the text in pieces; a CR LF split between two of them is still one
// line break.
TEST_P(TextLinesTest, CutsTheSameLinesFromAStreamInPiecesOfAnySize) {
    const std::string& text = GetParam().text;
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
        Lines lines;
        std::string line;
        bool started = false;
        bool skipLf = false;
        for (std::size_t from = 0; from < text.size(); from += piece) {
            const char* p = text.data() + from;
            const char* const end = p + std::min(piece, text.size() - from);
            if (skipLf && *p == '\n')
                ++p;
            skipLf = false;
            while (p < end) {
                const LineCut cut = CutTextLine(p, end);
                line.append(p, cut.textEnd);
                started = true;
                if (cut.textEnd == end)
                    break;
                lines.push_back(line);
                line.clear();
                started = false;
                skipLf = LfMayFollow(cut, end);
                p = cut.next;
            }
        }
        if (started)
            lines.push_back(line);
        EXPECT_EQ(lines, GetParam().lines) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextLinesTest,
    ::testing::Values(TextCase{"", {}, {""}}, TextCase{"a", {"a"}, {"a"}},
                      TextCase{"a\r\n", {"a"}, {"a", ""}}, TextCase{"\r\n", {""}, {"", ""}},
                      TextCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
                      TextCase{"a\n\r", {"a", ""}, {"a", "", ""}},
                      TextCase{"a\r\n\r\nb\r", {"a", "", "b"}, {"a", "", "b", ""}},
                      TextCase{"\n\n", {"", ""}, {"", "", ""}},
                      TextCase{"a\r\r\nb", {"a", "", "b"}, {"a", "", "b"}},
                      TextCase{"\r", {""}, {"", ""}},
                      TextCase{"a\rb\r", {"a", "b"}, {"a", "b", ""}},
                      TextCase{"\n\r\n\r", {"", "", ""}, {"", "", "", ""}}));

// ---- LF lines

struct LfCase {
    std::string text;
    Lines lines;
    friend void PrintTo(const LfCase& c, std::ostream* out) {
        *out << ::testing::PrintToString(c.text);
    }
};

class LfLinesTest : public ::testing::TestWithParam<LfCase> {};

TEST_P(LfLinesTest, EndsLinesAtLfOnly) {
    Lines lines;
    ForEachLfLine(GetParam().text, [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, LfLinesTest,
                         ::testing::Values(LfCase{"", {}}, LfCase{"a", {"a"}},
                                           LfCase{"a\r\n", {"a"}},
                                           LfCase{"a\n\r\nb\n", {"a", "", "b"}},
                                           LfCase{"a\rb", {"a\rb"}}, LfCase{"a\r", {"a"}},
                                           LfCase{"\r", {""}}, LfCase{"a\r\r\n", {"a\r"}},
                                           LfCase{"\r\rb", {"\r\rb"}}, LfCase{"a\n\n", {"a", ""}}));

// ---- Document lines

// The bytes as a document reads them by rule, each break drawn: "=" a CR LF line end, "|" a
// lone CR or LF line end, "~" an LF inside the line; a dropped CR leaves nothing. The text is
// the whole file, so a CR at its end is a lone CR.
std::string DrawDocumentBreaks(const std::string& text, LineRule rule) {
    std::string drawn;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        DocumentBreak brk = NextDocumentBreak(p, end, rule);
        drawn.append(p, brk.at);
        if (brk.role == BreakRole::None)
            return drawn;
        if (brk.role == BreakRole::Undecided)
            brk = DocumentBreakAt(brk.at, '\0', rule);
        if (brk.role == BreakRole::LineEnd)
            drawn += brk.length == 2 ? "=" : "|";
        else if (brk.role == BreakRole::InnerLf)
            drawn += "~";
        p = brk.at + brk.length;
    }
}

constexpr LineRule kCrLf{LineEnds::CrLf, false};
constexpr LineRule kCrLfCrOnly{LineEnds::CrLf, true};
constexpr LineRule kLf{LineEnds::Lf, false};
constexpr LineRule kLfCrOnly{LineEnds::Lf, true};

struct DocumentCase {
    std::string text;
    LineRule rule;
    std::string drawn;
    friend void PrintTo(const DocumentCase& c, std::ostream* out) {
        *out << ::testing::PrintToString(c.text) << (c.rule.ends == LineEnds::Lf ? " lf" : " crlf")
             << (c.rule.crOnly ? " cr-only" : "");
    }
};

class DocumentLinesTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentLinesTest, TellsWhatEachBreakDoesUnderTheRule) {
    EXPECT_EQ(DrawDocumentBreaks(GetParam().text, GetParam().rule), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DocumentLinesTest,
    ::testing::Values(DocumentCase{"a\r\nb", kCrLf, "a=b"}, DocumentCase{"a\r\nb", kLf, "a=b"},
                      DocumentCase{"a\nb", kCrLf, "a~b"}, DocumentCase{"a\nb", kCrLfCrOnly, "a~b"},
                      DocumentCase{"a\nb", kLf, "a|b"}, DocumentCase{"a\rb", kCrLf, "ab"},
                      DocumentCase{"a\rb", kLf, "ab"}, DocumentCase{"a\rb", kCrLfCrOnly, "a|b"},
                      DocumentCase{"a\rb", kLfCrOnly, "a|b"}, DocumentCase{"a\r\r\n", kCrLf, "a="},
                      DocumentCase{"a\r\r\n", kCrLfCrOnly, "a|="},
                      DocumentCase{"a\r\r\n", kLfCrOnly, "a|="}, DocumentCase{"a\r", kCrLf, "a"},
                      DocumentCase{"a\r", kCrLfCrOnly, "a|"}, DocumentCase{"a\r", kLfCrOnly, "a|"},
                      DocumentCase{"\n\r", kCrLfCrOnly, "~|"},
                      DocumentCase{"a\n\r\n", kCrLf, "a~="}, DocumentCase{"a\n\r\n", kLf, "a|="},
                      DocumentCase{"\r\n\r\n", kCrLfCrOnly, "=="}, DocumentCase{"", kLf, ""}));

// The document step and the vectorised kernels (line_end_skip.h) state one rule twice: where
// the step ends a line, the kernels count a line end and place the next line's start.
TEST(DocumentLines, StepAgreesWithTheKernelsInEveryWidth) {
    std::mt19937 rng(1129);
    const char* pieces[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "abc", "x", "0123456789"};
    std::uniform_int_distribution<int> pick(0, 7);
    for (VectorWidth width : {VectorWidth::Sse2, VectorWidth::Avx2, VectorWidth::Avx512}) {
        testing::VectorWidthLimit limit(width);
        for (int round = 0; round < 40; ++round) {
            std::string text;
            while (text.size() < static_cast<std::size_t>(round * 13))
                text += pieces[pick(rng)];
            const char* const begin = text.data();
            const char* const end = begin + text.size();
            for (LineRule rule : {kCrLf, kCrLfCrOnly, kLf, kLfCrOnly}) {
                std::vector<const char*> starts;
                for (const char* p = begin;;) {
                    DocumentBreak brk = NextDocumentBreak(p, end, rule);
                    if (brk.role == BreakRole::None)
                        break;
                    if (brk.role == BreakRole::Undecided)
                        brk = DocumentBreakAt(brk.at, '\0', rule);
                    p = brk.at + brk.length;
                    if (brk.role == BreakRole::LineEnd)
                        starts.push_back(p);
                }
                ASSERT_EQ(CountLineEnds(begin, end, false, '\0', rule),
                          static_cast<std::int64_t>(starts.size()))
                    << text;
                for (std::size_t k = 1; k <= starts.size(); ++k) {
                    std::int64_t wanted = static_cast<std::int64_t>(k);
                    const char* mark = FindLineEnd(begin, end, false, '\0', rule, &wanted);
                    ASSERT_NE(mark, nullptr);
                    const char after = mark + 1 < end ? mark[1] : '\0';
                    EXPECT_EQ(mark + LineEndLength(*mark, after, rule), starts[k - 1]) << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quodex
