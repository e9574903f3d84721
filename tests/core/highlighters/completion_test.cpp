/*
 * Exercises the two completion sources kept in the syntax folder: proposal definitions with their
 * item and insert lists, and templates parsed from text. The proposal tests write files into a
 * temporary folder, construct a TCompletionProposal on them and look at what it loaded, which path
 * it settled on and what it refused. The template tests need no files: parsing yields bodies with
 * LF line ends and a caret offset, and insertion then adapts both to the document's line ends and
 * indent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "highlighters/acp_templates.h"
#include "highlighters/completion_proposal.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

// The members depend on their order: dir must exist before syntax and cmp are derived from its
// path. The constructor body runs after them, so it can create the folder the tests write into.
class CompletionProposalTest : public ::testing::Test {
  protected:
    CompletionProposalTest() { std::filesystem::create_directories(syntax); }

    testing::TempDir dir;
    std::string syntax = SyntaxFolder(dir.Path());
    std::string cmp = ProposalFile(dir.Path(), "CPlusPlus");
};

TEST_F(CompletionProposalTest, FileNamesFollowTheHighlighterName) {
    EXPECT_EQ(cmp, dir.Path() + "syntax/ComProCPlusPlus.cmp");
    // The template file's path is answered only once the file exists; before that the answer is
    // empty, unlike ProposalFile, which names a file not yet written.
    EXPECT_EQ(AutoCompleteFile(dir.Path(), "CPlusPlus"), "");
    WriteFile(syntax + "AutoComCPlusPlus.acp", "");
    EXPECT_EQ(AutoCompleteFile(dir.Path(), "CPlusPlus"), syntax + "AutoComCPlusPlus.acp");
}

TEST_F(CompletionProposalTest, WithoutAFileEverythingHasItsDefault) {
    TCompletionProposal proposal(cmp, "C++");
    EXPECT_EQ(proposal.Title, "C++ Code Completion");
    EXPECT_EQ(proposal.Triggers, ".");
    EXPECT_EQ(proposal.Tokens, "()[]. ");
    EXPECT_EQ(proposal.Timer, 1000);
    EXPECT_TRUE(proposal.Match);
    EXPECT_FALSE(proposal.CaseSen);
    EXPECT_FALSE(proposal.UseTriggerLength);
    EXPECT_FALSE(proposal.UseTimer);
    EXPECT_EQ(proposal.TriggerLength, 3);
    EXPECT_TRUE(proposal.ItemList.empty());
    EXPECT_TRUE(proposal.InsertList.empty());
    EXPECT_EQ(proposal.InsertListPath(), syntax + "ComProCPlusPlus.cin");
    EXPECT_EQ(proposal.ItemListPath(), syntax + "ComProCPlusPlus.cit");
    EXPECT_TRUE(proposal.Refusals().empty());
}

// The first proposal lives in its own scope, so the second can only learn the values from disk.
TEST_F(CompletionProposalTest, SavedSettingsAndListsReadBackWithSpacesRestored) {
    {
        TCompletionProposal proposal(cmp, "C++");
        proposal.Triggers = ". (";
        proposal.Tokens = " ;";
        proposal.Timer = 1500;
        proposal.UseTimer = true;
        proposal.ItemList = {"printf", "puts"};
        // A list file holds one item per line, so a line break inside an insert text cannot
        // survive: "puts(\r\n)" reads back as "puts( )". The backslash and n in the printf text
        // are two ordinary characters and stay.
        proposal.InsertList = {"printf(\"\\n\");", "puts(\r\n)"};
        ASSERT_TRUE(proposal.SaveProposal().ok());
    }
    const std::string written = ReadFile(cmp);
    // Blanks are written as $SPACE$, which keeps leading and inner ones intact: ". (" becomes
    // ".$SPACE$(".
    EXPECT_NE(written.find("Triggers=.$SPACE$(\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("InsertList=ComProCPlusPlus.cin\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Language=C++\r\n"), std::string::npos) << written;
    EXPECT_EQ(ReadFile(syntax + "ComProCPlusPlus.cit"), "printf\r\nputs\r\n");

    TCompletionProposal read(cmp, "C++");
    EXPECT_EQ(read.Triggers, ". (");
    EXPECT_EQ(read.Tokens, " ;");
    EXPECT_EQ(read.Timer, 1500);
    EXPECT_TRUE(read.UseTimer);
    EXPECT_EQ(read.ItemList, (std::vector<std::string>{"printf", "puts"}));
    EXPECT_EQ(read.InsertList, (std::vector<std::string>{"printf(\"\\n\");", "puts( )"}));
}

TEST_F(CompletionProposalTest, ListPathsStayInsideTheSyntaxFolder) {
    WriteFile(syntax + "ComProCPlusPlus.cin", "a()\r\n");
    WriteFile(syntax + "ComProCPlusPlus.cit", "a\r\n");
    WriteFile(syntax + "other.cit", "b\r\n");
    WriteFile(dir / "outside.cin", "stolen\r\n");
    // No InsertList key: the ".cin" beside the ".cmp"; a relative ItemList is found inside.
    WriteFile(cmp, "[CodeProposal]\r\nItemList=sub/../other.cit\r\n");
    TCompletionProposal relative(cmp, "C++");
    EXPECT_EQ(relative.InsertList, std::vector<std::string>{"a()"});
    EXPECT_EQ(relative.ItemList, std::vector<std::string>{"b"});
    EXPECT_EQ(relative.ItemListPath(), syntax + "other.cit");

    // Both spellings lead to the existing file holding "stolen", one absolute and one climbing out
    // of the syntax folder. The default list is loaded in its place, and a single refusal tells
    // the user why.
    for (const std::string& outside : {dir / "outside.cin", std::string("../outside.cin")}) {
        WriteFile(cmp, "[CodeProposal]\r\nInsertList=" + outside + "\r\n");
        TCompletionProposal refused(cmp, "C++");
        EXPECT_EQ(refused.InsertList, std::vector<std::string>{"a()"}) << outside;
        EXPECT_EQ(refused.InsertListPath(), syntax + "ComProCPlusPlus.cin");
        ASSERT_EQ(refused.Refusals().size(), 1u);
        EXPECT_EQ(refused.Refusals()[0], "InsertList=" + outside + " in " + cmp +
                                             " is refused: a list file is named relative to " +
                                             syntax + " and stays inside it. " + syntax +
                                             "ComProCPlusPlus.cin is used instead.");
    }
}

// Here the default .cit exists but no default .cin does, so the two lists fall back differently. A
// missing file is handled by falling back to the default path.
TEST_F(CompletionProposalTest, AMissingListFileFallsBackToTheDefaultBesideTheDefinition) {
    WriteFile(syntax + "ComProCPlusPlus.cit", "x\r\ny\r\n");
    WriteFile(cmp, "[CodeProposal]\r\nItemList=gone.cit\r\nInsertList=gone.cin\r\n");
    TCompletionProposal proposal(cmp, "C++");
    EXPECT_EQ(proposal.ItemListPath(), syntax + "ComProCPlusPlus.cit");
    EXPECT_EQ(proposal.ItemList, (std::vector<std::string>{"x", "y"}));
    // An item without an insert text inserts itself.
    EXPECT_EQ(proposal.InsertList, (std::vector<std::string>{"x", "y"}));
}

TEST_F(CompletionProposalTest, AFailedWriteAnswersTheIniText) {
    // A folder in the definition's place makes the write fail. The insert list must then not
    // appear on disk either.
    std::filesystem::create_directories(cmp);
    TCompletionProposal proposal(cmp, "C++");
    Status saved = proposal.SaveProposal();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "Unable to write to " + cmp);
    EXPECT_FALSE(FileExists(syntax + "ComProCPlusPlus.cin"));
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup in the namespace of AcpTemplate, which does
// not reach into an unnamed namespace; hence the unnamed namespace is closed around it.
void PrintTo(const AcpTemplate& entry, std::ostream* out) {
    *out << "{" << ::testing::PrintToString(entry.name) << ", "
         << ::testing::PrintToString(entry.description) << ", "
         << ::testing::PrintToString(entry.body) << ", " << entry.caret << "}";
}

namespace {

struct AcpCase {
    const char* text;
    std::vector<AcpTemplate> expected;
};

class AcpParseTest : public ::testing::TestWithParam<AcpCase> {};

TEST_P(AcpParseTest, ReadsHeadersBodiesAndTheCaret) {
    EXPECT_EQ(ParseAcpTemplates(GetParam().text), GetParam().expected);
}

// The first single bar marks the caret and "||" stands for a literal bar, so "a || b|" becomes "a
// | b" with the caret at 5. Later single bars stay as text, and a body without one puts the caret
// at its end. Text before the first header and trailing blank lines are dropped. Bracketed lines
// such as "[Section]" remain body text; in that case the caret lands at 10 + 13 + 1 + 2 = 26.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcpParseTest,
    ::testing::Values(
        AcpCase{"", {}},
        AcpCase{"commentary\r\n[for | for loop]\r\nfor (|;;) {\r\n}\r\n\r\n[if|]\r\nif\r\n",
                {{"for", "for loop", "for (;;) {\n}", 5}, {"if", "", "if", 2}}},
        AcpCase{"[or | bars]\na || b|\n", {{"or", "bars", "a | b", 5}}},
        AcpCase{"[pipe | later bars]\n|x | y ||\n", {{"pipe", "later bars", "x | y |", 0}}},
        AcpCase{"[ini | section]\n[Section]\n[ || no name]\n\n  |\n",
                {{"ini", "section", "[Section]\n[ | no name]\n\n  ", 26}}}));

// The first line gets no indent because it continues the line being typed on. A blank line gets
// one only if the caret sits there: in the second case caret 2 moves to 3, past the inserted tab.
TEST(AcpInsertion, LineEndsAndIndentFollowTheDocument) {
    TemplateInsertion plain = InsertionOf({"for", "", "for (;;) {\n\n}", 5}, "\r\n", "  ");
    EXPECT_EQ(plain.text, "for (;;) {\r\n\r\n  }");
    EXPECT_EQ(plain.caret, 5u);
    TemplateInsertion onEmptyLine = InsertionOf({"b", "", "{\n\n}", 2}, "\n", "\t");
    EXPECT_EQ(onEmptyLine.text, "{\n\t\n\t}");
    EXPECT_EQ(onEmptyLine.caret, 3u);
}

}  // namespace
}  // namespace quodex
