// Which line ends a file gets from its first bytes, and the setting's names.

#include "lines/line_ends.h"

#include <gtest/gtest.h>

#include <string>

namespace quodex {
namespace {

struct DetectCase {
    std::string head;
    LineEnds ends;
    // Prints the head with its control characters escaped; without this GoogleTest would have no
    // readable form for the parameter.
    friend void PrintTo(const DetectCase& c, std::ostream* out) {
        *out << ::testing::PrintToString(c.head);
    }
};

class DetectLineEndsTest : public ::testing::TestWithParam<DetectCase> {};

// Order and number of breaks do not count: "a\nb\nc\r\n" has two lone LFs before its one CR LF and
// is still CrLf.
TEST_P(DetectLineEndsTest, AnyCrLfWinsThenAnyLf) {
    EXPECT_EQ(DetectLineEnds(GetParam().head), GetParam().ends);
}

// Lone CRs decide nothing, so "a\rb\r" gets the CrLf default just as empty text does. An LF
// followed by CR is not a CR LF pair, which leaves "\na\r\rb\n\r" as Lf.
INSTANTIATE_TEST_SUITE_P(Heads, DetectLineEndsTest,
                         ::testing::Values(DetectCase{"", LineEnds::CrLf},
                                           DetectCase{"abc", LineEnds::CrLf},
                                           DetectCase{"a\rb\r", LineEnds::CrLf},
                                           DetectCase{"a\nb", LineEnds::Lf},
                                           DetectCase{"\na\r\rb\n\r", LineEnds::Lf},
                                           DetectCase{"a\nb\nc\r\n", LineEnds::CrLf},
                                           DetectCase{"\r\n", LineEnds::CrLf}));

// Each name must parse back to its own choice. Letter case is ignored but blanks are not, and
// unknown or empty text gives nullopt rather than a default.
TEST(LineEndsChoice, NamesParseBackInAnyLetterCase) {
    for (LineEndsChoice choice : {LineEndsChoice::Auto, LineEndsChoice::CrLf, LineEndsChoice::Lf})
        EXPECT_EQ(ParseLineEndsChoice(LineEndsChoiceName(choice)), choice);
    EXPECT_EQ(ParseLineEndsChoice("CrLf"), LineEndsChoice::CrLf);
    EXPECT_EQ(ParseLineEndsChoice("cr lf"), std::nullopt);
    EXPECT_EQ(ParseLineEndsChoice(""), std::nullopt);
}

}  // namespace
}  // namespace quodex
