/*
 * Checks the list of recently used files in memory and in its file. AddRecent changes the caller's
 * vector and writes the file in the same call, and LoadRecent reads it back. An empty file name
 * stands for recent.lst, and the fixture gives each test its own program folder and an empty list.
 */
#include "app/recent_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

class RecentListTest : public ::testing::Test {
  protected:
    testing::ScopedProgramHome home;
    std::vector<std::string> list;
};

TEST_F(RecentListTest, FileNameIsInTheProgramFolder) {
    EXPECT_EQ(RecentFileName(""), home.Path() + "recent.lst");
    EXPECT_EQ(RecentFileName("recprojs.lst"), home.Path() + "recprojs.lst");
}

// The list holds ten entries, so adding f10 pushes out f0, the oldest.
TEST_F(RecentListTest, ElevenFilesLeaveTheLastTenNewestFirst) {
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(AddRecent(list, "/d/f" + std::to_string(i), ""));
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), "/d/f10");
    EXPECT_EQ(list.back(), "/d/f1");

    std::string expected;
    for (int i = 10; i >= 1; --i)
        expected += "/d/f" + std::to_string(i) + "\r\n";
    // The file has the same order as the list, and every line ends in CR LF, the last one too.
    EXPECT_EQ(ReadFile(home.Path() + "recent.lst"), expected);

    std::vector<std::string> loaded;
    ASSERT_TRUE(LoadRecent(loaded, ""));
    EXPECT_EQ(loaded, list);
}

TEST_F(RecentListTest, KnownEntryMovesUpWithoutRegardToCaseKeepingItsSpelling) {
    for (const char* path : {"/c/a.txt", "/c/b.txt", "/c/c.txt"}) {
        ASSERT_TRUE(AddRecent(list, path, "recprojs.lst"));
    }
    // Removing the file first proves that the next call writes it anew rather than leaving the
    // earlier content.
    std::filesystem::remove(home.Path() + "recprojs.lst");
    ASSERT_TRUE(AddRecent(list, "/C/A.TXT", "recprojs.lst"));
    EXPECT_EQ(list, (std::vector<std::string>{"/c/a.txt", "/c/c.txt", "/c/b.txt"}));
    // Every addition writes the file, also when the list only reordered.
    EXPECT_EQ(ReadFile(home.Path() + "recprojs.lst"), "/c/a.txt\r\n/c/c.txt\r\n/c/b.txt\r\n");
}

TEST_F(RecentListTest, LoadReplacesTheListOnlyWhenTheFileExists) {
    list = {"/kept"};
    // A missing file counts as success and leaves the caller's entries alone.
    ASSERT_TRUE(LoadRecent(list, ""));
    EXPECT_EQ(list, std::vector<std::string>{"/kept"});

    // Mixed line ends are accepted, and the old entry "/kept" is replaced, not merged.
    WriteFile(home.Path() + "recent.lst", "/x/one\r\n/x/two\n");
    ASSERT_TRUE(LoadRecent(list, ""));
    EXPECT_EQ(list, (std::vector<std::string>{"/x/one", "/x/two"}));
}

TEST_F(RecentListTest, UnwritableListFileIsReportedWithItsPath) {
    // A folder in the place of the list file makes the write fail.
    std::filesystem::create_directory(home.Path() + "recent.lst");
    auto added = AddRecent(list, "/x", "");
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().find(home.Path() + "recent.lst"), std::string::npos);
}

TEST(RecentMenuCaption, PathWithADashReopensWhole) {
    // The path contains the same " - " that follows the number, so the caption must be split at
    // the first one.
    const std::string caption = RecentMenuCaption(3, "/data/x - y.txt");
    EXPECT_EQ(caption, "3 - /data/x - y.txt");
    EXPECT_EQ(RecentCaptionPath(caption), "/data/x - y.txt");
}

}  // namespace
}  // namespace quodex
