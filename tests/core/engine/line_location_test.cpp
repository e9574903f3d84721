// Line location: ranges inside the block, forward, behind the read position, and past the end.
// Sizes are those of the editor scaled down: 24 lines in blocks of 10 stand for 120000 lines
// in blocks of 50000, and "goto n" asks for the range n-(n+10).

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

// Both ends belong to the range, so GotoSpec(2) is "2-12", eleven lines, one more than the block
// size of 10 used with it.
std::string GotoSpec(int n) {
    return std::to_string(n) + "-" + std::to_string(n + 10);
}

// The range 15-25 runs past the last line, which is no failure: the block just ends at L24.
// StartLine counts the lines before the block, hence 14 for a block that begins with L15.
TEST_F(EngineTest, GotoForwardSkipsToTheLineAndReadsToTheEnd) {
    auto doc = Open(MakeFile("f.txt", Numbered(24)), false, 10);
    ASSERT_TRUE(Yes(doc->Locate(GotoSpec(15), true, true)));
    EXPECT_EQ(Entries(*doc), Names(15, 24));
    EXPECT_EQ(doc->StartLine().get(), 14);
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(doc->Prior());  // the block left is kept
    EXPECT_EQ(Entries(*doc), Names(1, 10));
}

TEST_F(EngineTest, GotoForwardInEditModeWritesSkippedLinesThroughOnce) {
    std::string path = MakeFile("f.txt", Numbered(24));
    auto doc = Open(path, true, 10);
    ASSERT_TRUE(Yes(doc->Locate(GotoSpec(15), true, true)));
    std::string temp = doc->TempFilename();
    ASSERT_TRUE(doc->CloseCurFile(false).ok());
    EXPECT_EQ(ReadFile(temp), Numbered(14));

    auto again = Open(path, true, 10);
    ASSERT_TRUE(Yes(again->Locate(GotoSpec(15), true, true)));
    ASSERT_TRUE(Yes(again->SaveFile(path, false)));
    EXPECT_EQ(ReadFile(path), Numbered(24));
}

TEST_F(EngineTest, GotoBehindInReadModeReadsTheFileAgain) {
    auto doc = Open(MakeFile("f.txt", Numbered(24)), false, 10);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(10))));
    ASSERT_TRUE(Yes(doc->Locate(GotoSpec(2), true, true)));
    EXPECT_EQ(Entries(*doc), Names(2, 12));
    EXPECT_EQ(doc->StartLine().get(), 1);
    EXPECT_EQ(doc->TotalLine().get(), 12);
    EXPECT_FALSE(doc->Prior());  // reopening emptied the ring
}

TEST_F(EngineTest, GotoTheLastLineOfTheBlockIsBehindTheReadPosition) {
    auto doc = Open(MakeFile("f.txt", Numbered(24)), false, 10);
    ASSERT_TRUE(Yes(doc->Locate(GotoSpec(10), true, true)));
    EXPECT_EQ(doc->StartLine().get(), 9);
    EXPECT_EQ(Entries(*doc), Names(10, 20));
}

TEST_F(EngineTest, GotoBehindInEditModeAsksThenSavesAndReopensForReading) {
    std::string path = MakeFile("f.txt", Numbered(24));
    auto doc = Open(path, true, 10);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(10))));
    doc->EditableLines().Set(0, "changed");

    // After No, the document must be just as it was: still in edit mode, on the same block, with
    // the unsaved edit.
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(Yes(doc->Locate(GotoSpec(2), true, true)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kMsgLocateBehindInEditMode);
    EXPECT_EQ(ui.messages[0].type, MessageType::Confirmation);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(doc->EditMode());
    EXPECT_EQ(doc->StartLine().get(), 10);
    EXPECT_EQ(doc->Lines()[0], "changed");

    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(Yes(doc->Locate(GotoSpec(2), true, true)));
    EXPECT_FALSE(doc->EditMode());
    std::vector<std::string> block = Names(2, 12);
    block[9] = "changed";
    EXPECT_EQ(Entries(*doc), block);
    std::string expected = Numbered(24);
    expected.replace(expected.find("L11"), 3, "changed");
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_FALSE(FileExists(doc->TempFilename()));
}

// Locate answers false when the range lies inside the block, as no other block is loaded; the
// result is in GotoLine. A range that ends one line after its start names its end, so "2-3" gives
// 3, while the wider "2-4" gives its start, 2.
TEST_F(EngineTest, RangeInsideTheBlockOnlyNamesTheCaretLine) {
    auto doc = Open(MakeFile("f.txt", Numbered(24)), false, 10);
    EXPECT_FALSE(Yes(doc->Locate("2-4", true, true)));
    EXPECT_EQ(doc->GotoLine(), LineNumber(2));
    EXPECT_FALSE(Yes(doc->Locate("2-3", true, true)));
    EXPECT_EQ(doc->GotoLine(), LineNumber(3));
    // Still the 10 lines of the first block: nothing further was read.
    EXPECT_EQ(doc->TotalLine().get(), 10);

    ASSERT_TRUE(Yes(doc->Next(LinesCount(10))));
    EXPECT_FALSE(Yes(doc->Locate("12-14", true, true)));
    EXPECT_EQ(doc->GotoLine(), LineNumber(12));  // editor line 2 of the block
    EXPECT_TRUE(ui.messages.empty());
}

// Once the end of the input was reached, a line behind is still read again (as before the end);
// only a line past the last one is not found.
TEST_F(EngineTest, AfterTheEndLinesBehindAreFoundAndOnlyLinesPastTheLastAreNot) {
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit mode" : "read mode");
        ui.Clear();
        const std::string path = MakeFile(edit ? "e.txt" : "r.txt", Numbered(24));
        auto doc = Open(path, edit, 10);
        ASSERT_TRUE(Yes(doc->Next(LinesCount(10))));
        // The third block is short, L21 to L24, and brings the document to the end of the file.
        ASSERT_TRUE(Yes(doc->Next(LinesCount(10))));
        ASSERT_TRUE(doc->EndOfFile());
        for (const char* location : {"30-40", "25-26"}) {
            EXPECT_FALSE(Yes(doc->Locate(location, true, true)));
            EXPECT_EQ(ui.Texts().back(), "Line could not be found.") << location;
        }
        EXPECT_FALSE(Yes(doc->Locate("22-23", true, true)));  // inside the last block
        EXPECT_EQ(doc->GotoLine(), LineNumber(23));

        // Cleared so that the count below sees only the messages of this one step. No answer is
        // queued for edit mode, and the step still goes through.
        ui.Clear();
        EXPECT_TRUE(Yes(doc->Locate("2-5", true, true)));
        EXPECT_EQ(Entries(*doc), Names(2, 5));
        EXPECT_EQ(doc->StartLine().get(), 1);
        // In edit mode the file is saved first, after the question, and read on in read mode.
        EXPECT_EQ(ui.Texts().size(), edit ? 1u : 0u);
        EXPECT_FALSE(doc->EditMode());
        EXPECT_EQ(ReadFile(path), Numbered(24));

        EXPECT_TRUE(Yes(doc->Locate("20-30", true, true)));
        EXPECT_EQ(Entries(*doc), Names(20, 24));
    }
}

TEST_F(EngineTest, RangeBeyondTheEndInEditModeLeavesAnEmptyBlockAndNoLineTwice) {
    std::string path = MakeFile("f.txt", Numbered(24));
    auto doc = Open(path, true, 10);
    EXPECT_FALSE(Yes(doc->Locate("100-110", true, true)));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Line could not be found."});
    EXPECT_TRUE(doc->Lines().Empty());
    EXPECT_EQ(doc->StartLine().get(), 24);
    EXPECT_EQ(doc->TotalLine().get(), 24);
    // Prior shows a kept block whose lines are already in the output; saving while it is shown
    // must not write them a second time.
    ASSERT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(1, 10));
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    EXPECT_EQ(ReadFile(path), Numbered(24));
}

// With no output to write, the search can fail without giving up the block on screen.
TEST_F(EngineTest, RangeBeyondTheEndInReadModeKeepsTheBlockShown) {
    auto doc = Open(MakeFile("f.txt", Numbered(24)), false, 10);
    EXPECT_FALSE(Yes(doc->Locate("100-110", true, true)));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Line could not be found."});
    EXPECT_EQ(Entries(*doc), Names(1, 10));
}

// The kept block L1 to L5 is on screen while the front block is L6 to L10, with L6 edited. Locate
// must go on from the front block: it writes that block with its edit, then L11 and L12, and loads
// L13 to L15. Starting from the block on screen would lose the edit or repeat lines.
TEST_F(EngineTest, RangeWhileAKeptBlockIsShownStartsFromTheFrontBlock) {
    std::string path = MakeFile("f.txt", Numbered(24));
    auto doc = Open(path, true, 5);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    doc->EditableLines().Set(0, "front");
    ASSERT_TRUE(doc->Prior());
    ASSERT_TRUE(Yes(doc->Locate("13-15", true, true)));
    EXPECT_EQ(Entries(*doc), Names(13, 15));
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string expected = Numbered(24);
    expected.replace(expected.find("L6"), 2, "front");
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(EngineTest, SelectedLinesAreCountedFromTheReadPosition) {
    auto doc = files.AddFile(MakeFile("f.txt", Numbered(6)));
    ASSERT_TRUE(Yes(doc->OpenCurFile(false)));
    std::string text;
    auto got = doc->GetSelLines(LineNumber(2), LineNumber(3), text);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.value(), LinesCount(2));
    EXPECT_EQ(text, "L2\r\nL3\r\n");
    EXPECT_EQ(doc->TotalLine().get(), 3);

    // Ten lines are asked for and three are left. A short result is no reason for a message; only
    // the next call, which finds nothing at all, brings one.
    got = doc->GetSelLines(LineNumber(1), LineNumber(10), text);
    EXPECT_EQ(got.value(), LinesCount(3));
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_TRUE(ui.messages.empty());
    got = doc->GetSelLines(LineNumber(1), LineNumber(10), text);
    EXPECT_EQ(got.value(), LinesCount(0));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"You have reached the end of the file."});
}

// Files past 65536 lines learn line starts while read; reaching a line behind the read
// position then seeks instead of reading from the start, with the same result.
TEST_F(EngineTest, CheckpointsGiveTheSameBlocksAsReadingFromTheStart) {
    const int total = 200000;
    std::string path = MakeFile("big.txt", Numbered(total));
    auto doc = Open(path, false, 1000);
    ASSERT_TRUE(Yes(doc->Locate("199990-199995", true, true)));
    EXPECT_EQ(Entries(*doc), Names(199990, 199995));
    // One line start is learnt for each full 65536 lines: 200000 lines pass 65536, 131072 and
    // 196608.
    EXPECT_EQ(doc->LineCheckpoints().Size(), 3u);

    // Each range reaches back behind the line read last. The targets fall between two learnt
    // starts, on both sides of the one at 131072, at the first one, and before any of them, where
    // an error of one line would show.
    for (int line : {150001, 131072, 131073, 65536, 3}) {
        ASSERT_TRUE(
            Yes(doc->Locate(std::to_string(line) + "-" + std::to_string(line + 4), true, true)));
        EXPECT_EQ(Entries(*doc), Names(line, line + 4)) << line;
        EXPECT_EQ(doc->StartLine().get(), line - 1);
        EXPECT_EQ(doc->TotalLine().get(), line + 4);
        EXPECT_FALSE(doc->EndOfFile());
    }

    // A changed file drops what was learnt.
    WriteFile(path, "X\r\n" + Numbered(total));
    ASSERT_TRUE(Yes(doc->Locate("150001-150002", true, true)));
    EXPECT_EQ(Entries(*doc), Names(150000, 150001));
}

}  // namespace
}  // namespace quodex::testing
