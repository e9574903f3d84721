#include "automation/file_object_model.h"

#include "../engine/engine_fixture.h"
#include "engine/document_record.h"

namespace quodex::testing {
namespace {

// The typical script: every line of the block in memory, then Next until it answers false.
TEST_F(EngineTest, AFileObjectWalksTheWholeFileBlockByBlock) {
    FileObjectModel file(Open(MakeFile("f.txt", Numbered(5)), false, 2));
    std::vector<std::string> seen;
    do {
        for (double i = 0; i < file.LineCount(); ++i)
            seen.push_back(file.Line(i));
    } while (Yes(file.Next()));
    EXPECT_EQ(seen, Names(1, 5));
    EXPECT_TRUE(file.EndOfFile());
    EXPECT_EQ(file.TotalLine(), 5.0);
    EXPECT_EQ(file.StartLine(), 4.0);
    // Outside the block: empty, never a failure.
    EXPECT_EQ(file.Line(-1), "");
    EXPECT_EQ(file.Line(file.LineCount()), "");
    // Last steps back through the kept blocks.
    EXPECT_TRUE(file.Last());
    EXPECT_EQ(file.Line(0), "L3");
}

TEST_F(EngineTest, SettingTheTextMarksTheDocumentChangedAndEveryObjectSeesIt) {
    auto doc = Open(MakeFile("f.txt", Numbered(3)), true, 10);
    FileObjectModel one(doc);
    FileObjectModel two(doc);
    one.SetText("a\r\nb\nc");
    EXPECT_TRUE(two.IsChanged());
    EXPECT_EQ(two.LineCount(), 3.0);
    EXPECT_EQ(two.Text(), "a\r\nb\r\nc\r\n");
}

TEST_F(EngineTest, AnObjectKeptAfterItsDocumentClosedReadsItsLastStateAndCannotMove) {
    auto doc = Open(MakeFile("f.txt", Numbered(6)), true, 2);
    FileObjectModel file(doc);
    ASSERT_TRUE(doc->CloseUnsaved().ok());
    files.Delete(0);
    doc.reset();
    EXPECT_NE(file.Filename().find("f.txt"), std::string::npos);
    EXPECT_EQ(file.Line(0), "L1");
    const Result<bool> moved = file.Next();
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(moved.error(), kMsgOpenFileFirst);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace quodex::testing
