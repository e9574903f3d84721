// The line model: how bytes become reader lines and entries of Lines, and what is written
// back, whatever the block size.

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

// One row of the table. `entries` and `readerLines` count different things: "a\nb\r\n" under CR LF
// line ends is one reader line, yet two entries, "a" and "b". `setting` is what is asked for and
// `ends` what the document must settle on; they part ways only in name for the fixed settings, but
// Auto has no counterpart in `ends`. Rows are filled by position, so the order of the fields must
// stay, and the defaults let CR LF rows stop after `saved`.
struct LineModelCase {
    std::string name;
    std::string input;
    bool crOnly;
    std::vector<std::string> entries;  // all entries of Lines over the whole file
    LineCount readerLines;
    std::string saved;  // the file after an unchanged edit-mode save
    LineEndsChoice setting = LineEndsChoice::CrLf;
    LineEnds ends = LineEnds::CrLf;  // what the document reads and writes by
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes, which may hold NULs or tens of thousands of lines.
    friend void PrintTo(const LineModelCase& c, std::ostream* out) { *out << c.name; }
};

std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

constexpr auto kAuto = LineEndsChoice::Auto;
constexpr auto kLf = LineEndsChoice::Lf;
constexpr auto kCrLf = LineEndsChoice::CrLf;
constexpr auto kLfEnds = LineEnds::Lf;
constexpr auto kCrLfEnds = LineEnds::CrLf;

// Takes single characters because a string made from a plain literal ends at its first NUL, which
// would cut the NUL case down to "a".
std::string Bytes(std::initializer_list<char> chars) {
    return std::string(chars);
}

const std::vector<LineModelCase> kCases = {
    {"NoLineEnd", "abc", false, {"abc"}, 1, "abc\r\n"},
    {"CrLfEnd", "abc\r\n", false, {"abc"}, 1, "abc\r\n"},
    {"CrLfAlone", "\r\n", false, {""}, 1, "\r\n"},
    {"Empty", "", false, {}, 0, ""},
    {"LoneCrDropped", "a\rb\r\n", false, {"ab"}, 1, "ab\r\n"},
    {"LoneCrEndsLine", "a\rb\r\n", true, {"a", "b"}, 2, "a\r\nb\r\n"},
    {"CrOnlyEverywhere", "x\ry\rz", true, {"x", "y", "z"}, 3, "x\r\ny\r\nz\r\n"},
    {"CrCrLfIsTwoLines", "a\r\r\n", true, {"a", ""}, 2, "a\r\n\r\n"},
    {"LastCrEndsLine", "a\r", true, {"a"}, 1, "a\r\n"},
    {"LastCrDropped", "a\r", false, {"a"}, 1, "a\r\n"},
    {"LoneLfSplitsEntry", "a\nb\r\n", false, {"a", "b"}, 1, "a\r\nb\r\n"},
    {"LeadingLf", "\nx", false, {"", "x"}, 1, "\r\nx\r\n"},
    // A final lone LF ends the last line: no empty line follows it.
    {"FinalLoneLfEndsLine", "a\nb\n", false, {"a", "b"}, 1, "a\r\nb\r\n"},
    {"FinalLoneLfAfterLfLine", "a\n\n", false, {"a", ""}, 1, "a\r\n\r\n"},
    {"LoneLfThenCrOnlyCr", "a\n\r", true, {"a", ""}, 1, "a\r\n\r\n"},
    // LF line ends.
    {"LfLines", "a\nb\n", false, {"a", "b"}, 2, "a\nb\n", kLf, kLfEnds},
    {"LfNoFinalEnd", "a\nb", false, {"a", "b"}, 2, "a\nb\n", kLf, kLfEnds},
    {"LfEmpty", "", false, {}, 0, "", kLf, kLfEnds},
    {"LfEmptyLines", "\n\n", false, {"", ""}, 2, "\n\n", kLf, kLfEnds},
    {"LfCrLfLinesEndThere", "a\r\nb\n", false, {"a", "b"}, 2, "a\nb\n", kLf, kLfEnds},
    {"LfLoneCrDropped", "a\rb\nc\n", false, {"ab", "c"}, 2, "ab\nc\n", kLf, kLfEnds},
    {"LfLoneCrEndsLine", "a\rb\nc\n", true, {"a", "b", "c"}, 3, "a\nb\nc\n", kLf, kLfEnds},
    {"LfCrCrLf", "a\r\r\n", true, {"a", ""}, 2, "a\n\n", kLf, kLfEnds},
    {"LfCrCrLfDropped", "a\r\r\n", false, {"a"}, 1, "a\n", kLf, kLfEnds},
    {"LfLastCrEndsLine", "a\nb\r", true, {"a", "b"}, 2, "a\nb\n", kLf, kLfEnds},
    {"LfLastCrDropped", "a\nb\r", false, {"a", "b"}, 2, "a\nb\n", kLf, kLfEnds},
    // Found in the file's first 64 KiB.
    {"AutoFindsLf", "a\nb\n", false, {"a", "b"}, 2, "a\nb\n", kAuto, kLfEnds},
    {"AutoFindsCrLf", "a\r\nb\nc", false, {"a", "b", "c"}, 2, "a\r\nb\r\nc\r\n", kAuto, kCrLfEnds},
    {"AutoWithoutLineEnd", "abc", false, {"abc"}, 1, "abc\r\n", kAuto, kCrLfEnds},
    {"AutoCrLfOnlyAfterTheSample", Repeated("x\n", 40000) + "y\r\n", false,
     [] {
         // 40000 pieces of "x\n" make 80000 bytes, more than the 65536 that Auto looks at, so the
         // CR LF after "y" comes too late to change the choice. The document is read by LF, the CR
         // LF still ends its line without leaving a CR in the entry, and the save writes it as a
         // single LF.
         std::vector<std::string> v(40000, "x");
         v.push_back("y");
         return v;
     }(),
     40001, Repeated("x\n", 40000) + "y\n", kAuto, kLfEnds},
    {"NulAndSubKept",
     Bytes({'a', '\0', 'b', '\x1a', 'c', '\r', '\n', 'd'}),
     false,
     {Bytes({'a', '\0', 'b', '\x1a', 'c'}), "d"},
     2,
     Bytes({'a', '\0', 'b', '\x1a', 'c', '\r', '\n', 'd', '\r', '\n'})},
    {"HighBytes", "\xe9t\xe9\r\n\xff", false, {"\xe9t\xe9", "\xff"}, 2, "\xe9t\xe9\r\n\xff\r\n"},
};

class LineModel : public EngineTest,
                  public ::testing::WithParamInterface<std::tuple<LineModelCase, int>> {};

// Each row runs with blocks of 1, 2 and 1000 lines. The expected values don't depend on the block
// size, so a line lost, doubled or split where one block meets the next shows up as a difference.
TEST_P(LineModel, ReadsTheSameLinesInAnyBlockSizeAndSavesThemWithTheirLineEnds) {
    const auto& [c, block] = GetParam();
    files.CROnly = c.crOnly;
    files.LineEndSetting = c.setting;
    std::string path = MakeFile("in.txt", c.input);

    auto doc = Open(path, true, block);
    std::vector<std::string> all = Entries(*doc);
    // Lines holds the current block only, so its entries are gathered before each Next moves on.
    // The loop ends with the whole file read, which the total and the end-of-file checks below
    // rely on.
    while (Yes(doc->Next(LinesCount(block)))) {
        for (auto& e : Entries(*doc))
            all.push_back(e);
    }
    EXPECT_EQ(all, c.entries);
    EXPECT_EQ(doc->TotalLine().get(), c.readerLines);
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_EQ(doc->LineEnd(), c.ends);

    // The save goes over the input file itself. Every entry comes back with the document's own
    // line end, the last one included: "abc" is saved as "abc\r\n", while an empty file stays
    // empty.
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    EXPECT_EQ(ReadFile(path), c.saved);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LineModel,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(1, 2, 1000)),
                         [](const auto& test) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so the row names follow that too. The block size keeps
                             // the three runs of a row apart, as in "Empty_Block1" and
                             // "Empty_Block2".
                             return std::get<0>(test.param).name + "_Block" +
                                    std::to_string(std::get<1>(test.param));
                         });

// No block is read here: opening alone must notice that there is nothing to read, and must still
// leave the input open.
TEST_F(EngineTest, EmptyFileIsAtItsEndRightAfterOpening) {
    auto doc = files.AddFile(MakeFile("empty.txt", ""));
    ASSERT_TRUE(Yes(doc->OpenCurFile(false)));
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_TRUE(doc->InputOpen());
}

// The reader's buffer holds 512 KiB: a CR on its last byte must still pair with the LF after
// it, and a lone CR there must still give its follower to the next line.
TEST_F(EngineTest, CrOnTheBufferBoundaryKeepsEveryByte) {
    // With 524287 bytes of 'a' in front, the CR lies at offset 524287, the last one of the first
    // buffer, and its follower at 524288, the first of the next.
    const std::size_t boundary = 512 * 1024;
    for (bool crOnly : {false, true}) {
        for (char follower : {'\n', 'q'}) {
            files.CROnly = crOnly;
            std::string first(boundary - 1, 'a');
            std::string input = first + '\r' + follower + "tail";
            auto doc = Open(MakeFile("edge.txt", input), false, 1000);
            std::vector<std::string> expected;
            if (follower == '\n') {
                expected = {first, "tail"};
            } else if (crOnly) {
                // The CR ends the line and is not kept, and 'q' has to open the next line rather
                // than vanish while the reader looks for an LF.
                expected = {first, "qtail"};
            } else {
                // Here the CR is dropped without ending anything, so the bytes on both sides of
                // the boundary join into one line.
                expected = {first + "qtail"};
            }
            EXPECT_EQ(Entries(*doc), expected) << "crOnly=" << crOnly << " follower=" << follower;
            // The file is closed before the next round writes edge.txt anew.
            ASSERT_TRUE(doc->CloseCurFile(true).ok());
        }
    }
}

TEST_F(EngineTest, LongLinesAcrossManyBuffersAndWidthTracking) {
    // 1536000 bytes, nearly three buffers of 512 KiB, so the line has to be put together from
    // several fills.
    std::string big(1500 * 1024, 'x');
    auto doc = Open(MakeFile("wide.txt", "ab\r\n" + big + "\r\nc"), false, 10);
    ASSERT_EQ(doc->Lines().Count(), 3u);
    EXPECT_EQ(doc->Lines()[1], big);
    EXPECT_EQ(doc->MaxLineWidth(), static_cast<LineCount>(big.size()) + 10);
}

// Reading gives 100 + 10 = 110. A typed line of the same length gives 100 + 15 = 115, and the
// typed line of 50, which would give 65, must not bring the width down again.
TEST_F(EngineTest, WidthIsLongestLinePlusTenWhenReadAndPlusFifteenWhenTyped) {
    auto doc = Open(MakeFile("w.txt", std::string(100, 'a') + "\r\nb\r\n"), false, 10);
    EXPECT_EQ(doc->MaxLineWidth(), 110);
    doc->UpdateMaxLineWidth(std::string(100, 'c'));
    EXPECT_EQ(doc->MaxLineWidth(), 115);
    doc->UpdateMaxLineWidth(std::string(50, 'c'));
    EXPECT_EQ(doc->MaxLineWidth(), 115);
}

}  // namespace
}  // namespace quodex::testing
