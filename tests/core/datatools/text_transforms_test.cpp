/*
 * Runs the text helpers against tables of inputs and expected results. Where a helper talks to the
 * user, a test queues one answer in a ScriptedInteraction, calls the helper, then compares the
 * return value, the recorded input boxes and the messages. A recorded box is one string of title,
 * prompt and initial text joined by "|". The answer has to be queued before the call, because the
 * helper asks while it runs.
 */
#include "datatools/text_transforms.h"

#include <gtest/gtest.h>

#include "scripted_interaction.h"

namespace quodex {
namespace {

using testing::ScriptedInteraction;

TEST(CaseChangeTest, OnlyAsciiLettersChange) {
    // '@', '[', '`' and '{' are the direct neighbours of the letter ranges, so a range check that
    // is off by one shows up here. The bytes from 0x80 up must pass unchanged, even those that are
    // letters in Latin-1.
    const std::string text = "abc XYZ \xE9\xC9\xFC\xDF 09_@[`{ \r\n\t\x80\xFF";
    EXPECT_EQ(UpperCaseAscii(text), "ABC XYZ \xE9\xC9\xFC\xDF 09_@[`{ \r\n\t\x80\xFF");
    EXPECT_EQ(LowerCaseAscii(text), "abc xyz \xE9\xC9\xFC\xDF 09_@[`{ \r\n\t\x80\xFF");
    EXPECT_EQ(UpperCaseAscii(""), "");
}

struct AsciiCodeCase {
    std::optional<std::string> entry;
    std::optional<std::string> inserted;
    std::vector<std::string> messages;
};

class AsciiCodeTest : public ::testing::TestWithParam<AsciiCodeCase> {};

// The entry is read as an integer and cut to one byte: 321 is 256 + 65 and gives "A", -1 gives
// 0xFF.
TEST_P(AsciiCodeTest, InsertsTheCharacterOfTheLowEightBits) {
    ScriptedInteraction ui;
    ui.QueueInput(GetParam().entry);
    EXPECT_EQ(AskAsciiCodeCharacter(ui), GetParam().inserted);
    EXPECT_EQ(ui.inputBoxes,
              std::vector<std::string>{"Insert ASCII Code as Charactor|Enter ASCII Code|"});
    EXPECT_EQ(ui.Texts(), GetParam().messages);
    // The texts were already compared as a whole, so this loop adds the severity and passes when
    // no message is expected.
    for (const auto& m : ui.messages)
        EXPECT_EQ(m.type, MessageType::Error);
}

const std::vector<std::string> kNotInteger{"Please enter a valid integer value."};

// 4294967361 is 2^32 + 65: an entry that wrapped to 32 bits would insert "A", but it has to be
// refused. No entry at all gives neither a character nor a message, while an empty one is
// reported. The zero byte is built with a count because a "\0" literal would make an empty string.
INSTANTIATE_TEST_SUITE_P(Entries, AsciiCodeTest,
                         ::testing::Values(AsciiCodeCase{"65", "A", {}},
                                           AsciiCodeCase{"321", "A", {}},
                                           AsciiCodeCase{"0", std::string(1, '\0'), {}},
                                           AsciiCodeCase{"-1", "\xFF", {}},
                                           AsciiCodeCase{"+97", "a", {}},
                                           AsciiCodeCase{"-1000", std::nullopt, kNotInteger},
                                           AsciiCodeCase{"abc", std::nullopt, kNotInteger},
                                           AsciiCodeCase{"", std::nullopt, kNotInteger},
                                           AsciiCodeCase{"4294967361", std::nullopt, kNotInteger},
                                           AsciiCodeCase{std::nullopt, std::nullopt, {}}));

// Without numbers nothing is to be inserted; the messages tell whether the user hears why.
struct NumCountCase {
    std::optional<std::string> entry;
    std::optional<std::vector<std::string>> numbers;
    std::vector<std::string> messages;
};

class NumCountTest : public ::testing::TestWithParam<NumCountCase> {};

TEST_P(NumCountTest, CountsBetweenBothEnds) {
    ScriptedInteraction ui;
    ui.QueueInput(GetParam().entry);
    EXPECT_EQ(AskNumCount(ui), GetParam().numbers);
    EXPECT_EQ(ui.inputBoxes,
              std::vector<std::string>{"Insert Numeric Count|Enter Number Range|0-10"});
    EXPECT_EQ(ui.Texts(), GetParam().messages);
    for (const auto& m : ui.messages)
        EXPECT_EQ(m.type, MessageType::Information);
}

using Numbers = std::vector<std::string>;

// "-2" splits at its leading "-", so the start is empty and becomes 0, and the end is 2. "5" has
// no "-" at all: it brings the message and no numbers, and an empty entry stays silent.
INSTANTIATE_TEST_SUITE_P(
    Entries, NumCountTest,
    ::testing::Values(
        NumCountCase{"3-1", Numbers{"3", "2", "1"}, {}},
        NumCountCase{"1-3", Numbers{"1", "2", "3"}, {}}, NumCountCase{"7-7", Numbers{"7"}, {}},
        // The first "-" splits; the end after it may be negative.
        NumCountCase{"2--1", Numbers{"2", "1", "0", "-1"}, {}},
        // A start that is no integer is 0, an end that is none is 10.
        NumCountCase{"-2", Numbers{"0", "1", "2"}, {}},
        NumCountCase{"x-", Numbers{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {}},
        NumCountCase{"12-x", Numbers{"12", "11", "10"}, {}},
        NumCountCase{"5", std::nullopt, {"Range not found, starting at 0"}},
        NumCountCase{"", std::nullopt, {}}, NumCountCase{std::nullopt, std::nullopt, {}}));

TEST(InsertColumnTest, PutsEachTextOneLineLowerAtTheSameColumn) {
    std::vector<std::string> lines{"head", "ab", "abcdef", "x"};
    // The first text goes to line index 1 at column 3. "ab" is padded with a blank to reach the
    // column, "abcdef" is split there, and the fourth text finds no line left, so a new one of
    // three blanks is made for it.
    InsertColumn(lines, 1, 3, {"3", "2", "1", "0"});
    EXPECT_EQ(lines, (std::vector<std::string>{"head", "ab 3", "abc2def", "x  1", "   0"}));

    std::vector<std::string> none;
    InsertColumn(none, 0, 0, {"10", "9"});
    EXPECT_EQ(none, (std::vector<std::string>{"10", "9"}));
}

// Serves both look-up suites. The boxes list the question, if one is asked, followed by the box
// showing the result.
struct LookUpCase {
    std::string selection;
    std::optional<std::string> entry;
    std::vector<std::string> boxes;
};

class GetAsciiCodeTest : public ::testing::TestWithParam<LookUpCase> {};

// The result is the initial text of an input box, which is why it is looked for among the boxes
// and no message may appear. One answer is queued, so where two boxes come up it goes to the
// question.
TEST_P(GetAsciiCodeTest, ShowsTheCodeInADisplayBox) {
    ScriptedInteraction ui;
    ui.QueueInput(GetParam().entry);
    ShowAsciiCode(ui, GetParam().selection);
    EXPECT_EQ(ui.inputBoxes, GetParam().boxes);
    EXPECT_TRUE(ui.messages.empty());
}

const std::string kAskChar = "Get ASCII code for charactor|Enter Charactor|";

// A selection of exactly one character is looked up directly; "ab" or nothing leads to the
// question. Of the answer "zq" the first character counts, 'z' = 122, though the prompt repeats
// the whole answer. 0xE9 must give 233, not a negative char value.
INSTANTIATE_TEST_SUITE_P(
    Selections, GetAsciiCodeTest,
    ::testing::Values(
        LookUpCase{"A", std::nullopt, {"ASCII code value|ASCII code for A is|65"}},
        LookUpCase{"\xE9", std::nullopt, {"ASCII code value|ASCII code for \xE9 is|233"}},
        LookUpCase{"ab", "zq", {kAskChar, "ASCII code value|ASCII code for zq is|122"}},
        LookUpCase{"", " ", {kAskChar, "ASCII code value|ASCII code for   is|32"}},
        LookUpCase{"", "", {kAskChar}}, LookUpCase{"", std::nullopt, {kAskChar}}));

class GetCharactorTest : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(GetCharactorTest, ShowsTheCharacterInADisplayBox) {
    ScriptedInteraction ui;
    ui.QueueInput(GetParam().entry);
    ShowCharacterForCode(ui, GetParam().selection);
    EXPECT_EQ(ui.inputBoxes, GetParam().boxes);
    EXPECT_TRUE(ui.messages.empty());
}

const std::string kAskCode = "Get ASCII charactor for code|Enter Code|";

// 322 is 256 + 66 and shows "B". A selection that is no usable number, such as "B" or "-1000",
// leads to the question, whereas the answer "zz" is taken as code 0 and shows a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Selections, GetCharactorTest,
    ::testing::Values(
        LookUpCase{"66", std::nullopt, {"ASCII Charactor value|ASCII charactor for 66 is|B"}},
        LookUpCase{"322", std::nullopt, {"ASCII Charactor value|ASCII charactor for 322 is|B"}},
        LookUpCase{"B", "67", {kAskCode, "ASCII Charactor value|ASCII charactor for 67 is|C"}},
        LookUpCase{"-1000", "97", {kAskCode, "ASCII Charactor value|ASCII charactor for 97 is|a"}},
        LookUpCase{
            "",
            "zz",
            {kAskCode, "ASCII Charactor value|ASCII charactor for zz is|" + std::string(1, '\0')}},
        LookUpCase{"", std::nullopt, {kAskCode}}));

struct Base64Case {
    std::string bytes;
    std::string encoded;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

// One byte left over gives two letters and "==", two give three letters and "=". For "f" (0x66)
// the bits split into 011001 and 10 filled up with zeros, 25 and 32, hence "Zg==".
TEST_P(Base64Test, EncodesWithPadding) {
    EXPECT_EQ(Base64Encode(GetParam().bytes), GetParam().encoded);
}

// The vectors of RFC 4648, then bytes that use the last letters of the alphabet and CR LF.
INSTANTIATE_TEST_SUITE_P(Bytes, Base64Test,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                           Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                           Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"fooba", "Zm9vYmE="},
                                           Base64Case{"foobar", "Zm9vYmFy"},
                                           Base64Case{"\xFB\xFF\xBF", "+/+/"},
                                           Base64Case{std::string("\0\0\0", 3), "AAAA"},
                                           Base64Case{"a\r\nb", "YQ0KYg=="}));

}  // namespace
}  // namespace quodex
