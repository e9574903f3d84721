// Following a log as it is written: the lines appended to the file join its last block, a last
// line the file ended without is read again with its rest, a full block leaves the rest to
// Next, and a file that is no longer the one opened is not followed.

#include <fstream>

#include "engine_fixture.h"

namespace quodex::testing {
namespace {

class FollowGrowthTest : public EngineTest {
  protected:
    static void Append(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << bytes;
    }

    // Opens path for reading in blocks of `block` and walks to its last block.
    std::shared_ptr<TQXFile> AtTheEnd(const std::string& path, LineCount block) {
        auto doc = Open(path, false, block);
        while (!doc->EndOfFile())
            EXPECT_TRUE(doc->Next(LinesCount(block)).ok());
        return doc;
    }

    static TQXFile::Growth Follow(TQXFile& doc) {
        const Result<TQXFile::Growth> growth = doc.FollowGrowth();
        EXPECT_TRUE(growth.ok()) << (growth.ok() ? "" : growth.error());
        return growth.ok() ? growth.value() : TQXFile::Growth::None;
    }
};

TEST_F(FollowGrowthTest, AppendedLinesJoinTheLastBlockThenWaitForNext) {
    const std::string path = MakeFile("log.txt", Numbered(5));
    auto doc = AtTheEnd(path, 3);
    EXPECT_EQ(Entries(*doc), Names(4, 5));
    EXPECT_EQ(Follow(*doc), TQXFile::Growth::None);

    Append(path, "L6\r\n");
    EXPECT_EQ(Follow(*doc), TQXFile::Growth::Grew);
    EXPECT_EQ(Entries(*doc), Names(4, 6));
    EXPECT_TRUE(doc->EndOfFile());
    EXPECT_EQ(doc->TotalLine(), LinesCount(6));

    // The block is full: the lines come with Next.
    Append(path, "L7\r\nL8\r\n");
    EXPECT_EQ(Follow(*doc), TQXFile::Growth::Grew);
    EXPECT_EQ(Entries(*doc), Names(4, 6));
    EXPECT_FALSE(doc->EndOfFile());
    EXPECT_TRUE(doc->Next(LinesCount(3)).ok());
    EXPECT_EQ(Entries(*doc), Names(7, 8));
    EXPECT_EQ(doc->StartLine(), LinesCount(6));
}

TEST_F(FollowGrowthTest, ALastLineWithoutItsEndIsReadAgainWithItsRest) {
    const struct {
        const char* first;
        const char* appended;
        LineEnds ends;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nhal", "f\r\nnext\r\n", LineEnds::CrLf, {"a", "half", "next"}},
        {"a\r\nb\r", "\nc\r\n", LineEnds::CrLf, {"a", "b", "c"}},
        {"a\nhal", "f\nnext\n", LineEnds::Lf, {"a", "half", "next"}},
        {"", "x\r\ny\r\n", LineEnds::CrLf, {"x", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        files.LineEndSetting = c.ends == LineEnds::Lf ? LineEndsChoice::Lf : LineEndsChoice::CrLf;
        const std::string path = MakeFile("part.txt", c.first);
        auto doc = AtTheEnd(path, 10);
        Append(path, c.appended);
        EXPECT_EQ(Follow(*doc), TQXFile::Growth::Grew);
        EXPECT_EQ(Entries(*doc), c.lines);
        EXPECT_EQ(doc->TotalLine(), LinesCount(static_cast<LineCount>(c.lines.size())));
    }
}

TEST_F(FollowGrowthTest, AFileNoLongerTheOneOpenedIsNotFollowed) {
    const std::string path = MakeFile("log.txt", Numbered(4));
    auto doc = AtTheEnd(path, 10);
    // Rewritten longer in place: the end read is gone.
    WriteFile(path, Numbered(6, 11));
    EXPECT_EQ(Follow(*doc), TQXFile::Growth::Changed);
    EXPECT_EQ(Entries(*doc), Names(1, 4));

    const std::string other = MakeFile("other.txt", Numbered(2));
    auto rotated = AtTheEnd(other, 10);
    WriteFile(other + ".new", Numbered(3));
    ASSERT_EQ(std::rename((other + ".new").c_str(), other.c_str()), 0);
    EXPECT_EQ(Follow(*rotated), TQXFile::Growth::Changed);

    // Edit mode writes the file; it is never followed.
    const std::string edited = MakeFile("edited.txt", Numbered(2));
    auto writing = Open(edited, true, 10);
    Append(edited, "L3\r\n");
    EXPECT_EQ(Follow(*writing), TQXFile::Growth::None);
}

}  // namespace
}  // namespace quodex::testing
