// Kept prior blocks: Prior steps back through the ring, Next steps forward to the front block.

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

// Nothing has been left yet, so nothing is kept, and the failed step must leave the block on show
// as it was.
TEST_F(EngineTest, PriorRightAfterOpeningHasNothingToShow) {
    auto doc = Open(MakeFile("f.txt", Numbered(10)), false, 2);
    EXPECT_FALSE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(1, 2));
}

TEST_F(EngineTest, RingHoldsTheNewestBlocksAndNextWalksBackToTheFront) {
    auto doc = Open(MakeFile("f.txt", Numbered(12)), false, 2);  // B1 = lines 1-2
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));  // B4 current
    // B4 is the front block and B1 to B3 are kept, so this step shows B3. Its start line is 4, the
    // number of lines before it.
    EXPECT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(5, 6));
    EXPECT_EQ(doc->StartLine().get(), 4);
    EXPECT_TRUE(doc->Prior());
    EXPECT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(1, 2));
    // The depth counts the steps behind the front block; at 3 the oldest kept block is on show and
    // a further Prior fails.
    EXPECT_EQ(doc->BackDepth(), 3);
    EXPECT_FALSE(doc->Prior());

    for (int from : {3, 5, 7}) {
        ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
        EXPECT_EQ(Entries(*doc), Names(from, from + 1));
        EXPECT_EQ(doc->TotalLine().get(), 8);  // stepping forward reads nothing
        EXPECT_FALSE(doc->EndOfFile());
    }
    EXPECT_EQ(doc->BackDepth(), 0);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    EXPECT_EQ(Entries(*doc), Names(9, 10));
    EXPECT_EQ(doc->TotalLine().get(), 10);
}

// Four blocks are left behind but two slots exist, so B3 and B4 survive and B1 and B2 can no
// longer be reached.
TEST_F(EngineTest, SmallRingForgetsTheOldestBlocks) {
    files.BackBufferCount = 2;
    auto doc = Open(MakeFile("f.txt", Numbered(10)), false, 2);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));  // B5 current
    EXPECT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(7, 8));
    EXPECT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(5, 6));
    EXPECT_FALSE(doc->Prior());
}

TEST_F(EngineTest, AfterReturningToTheFrontPriorStartsAgainAtTheNewestKeptBlock) {
    auto doc = Open(MakeFile("f.txt", Numbered(10)), false, 2);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    // Two steps back show B2 and two forward return to B4. The next Prior must then give B3, not
    // go on from where the earlier walk ended.
    ASSERT_TRUE(doc->Prior());
    ASSERT_TRUE(doc->Prior());
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    EXPECT_EQ(doc->BackDepth(), 0);
    ASSERT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(5, 6));
}

TEST_F(EngineTest, BlockOfOneLineKeepsNothingUntilMoreThanOneLineLiesBefore) {
    auto doc = Open(MakeFile("f.txt", Numbered(5)), false, 1);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(1))));
    EXPECT_EQ(Entries(*doc), Names(2, 2));
    EXPECT_EQ(doc->KeptBlocks(), 0);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(1))));
    EXPECT_EQ(doc->KeptBlocks(), 1);
    ASSERT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), Names(2, 2));
    EXPECT_FALSE(doc->Prior());
}

TEST_F(EngineTest, SavingWhileAKeptBlockIsShownWritesEveryBlockOnceWithFrontEdits) {
    std::string path = MakeFile("f.txt", Numbered(8));
    auto doc = Open(path, true, 2);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));  // B2 = lines 3-4 is the front block
    doc->EditableLines().Set(0, "front edit");
    ASSERT_TRUE(doc->Prior());  // B1 shown
    EXPECT_EQ(Entries(*doc), Names(1, 2));
    // B1 went to the output when it was left, so a change made to its kept copy has no way into
    // the saved file. The save has to take the front block's lines, not those on show.
    doc->EditableLines().Set(0, "lost: kept blocks are history");
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string expected = Numbered(8);
    expected.replace(expected.find("L3"), 2, "front edit");
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(EngineTest, FrontBlockEditsComeBackAfterPriorAndNext) {
    auto doc = Open(MakeFile("f.txt", Numbered(8)), true, 2);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    doc->EditableLines().Set(1, "mine");
    ASSERT_TRUE(doc->Prior());
    // FrontLines still gives the edited front block while an older block is on show.
    EXPECT_EQ(doc->FrontLines()[1], "mine");
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    EXPECT_EQ(Entries(*doc), (std::vector<std::string>{"L3", "mine"}));
    EXPECT_EQ(doc->StartLine().get(), 2);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));  // the edited block is written and kept
    ASSERT_TRUE(doc->Prior());
    EXPECT_EQ(Entries(*doc), (std::vector<std::string>{"L3", "mine"}));
}

TEST_F(EngineTest, NoRingSlotsKeepNothingAndLoseNoLine) {
    files.BackBufferCount = 0;
    std::string path = MakeFile("f.txt", Numbered(7));
    auto doc = Open(path, true, 2);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(2))));
    EXPECT_FALSE(doc->Prior());
    EXPECT_EQ(doc->KeptBlocks(), 0);
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    EXPECT_EQ(ReadFile(path), Numbered(7));
}

}  // namespace
}  // namespace quodex::testing
