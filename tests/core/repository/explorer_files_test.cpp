/*
 * Creates and removes single files and folders in a temporary directory and checks that existing
 * content survives. Each call either does its work or returns an error made of the path and the
 * system's message.
 */
#include "repository/explorer_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

TEST(ExplorerFiles, ANewFileNeverTouchesAnExistingOne) {
    TempDir dir;
    const Result<std::string> made = CreateNewFile(dir.Path(), "new.txt");
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(ReadFile(made.value()), "");
    WriteFile(dir / "kept.txt", "precious");
    const Result<std::string> again = CreateNewFile(dir.Path(), "kept.txt");
    ASSERT_FALSE(again.ok());
    // The existing file makes creation itself fail, and its content is compared afterwards.
    EXPECT_EQ(again.error(), dir / "kept.txt" + ": File exists");
    EXPECT_EQ(ReadFile(dir / "kept.txt"), "precious");
    for (const std::string name : {"../out.txt", "a/b", "", ".."}) {
        EXPECT_FALSE(CreateNewFile(dir.Path(), name).ok()) << name;
        EXPECT_FALSE(CreateNewFolder(dir.Path(), name).ok()) << name;
    }
}

TEST(ExplorerFiles, OnlyAnEmptyFolderIsRemovedAndALinkIsDeletedNotItsTarget) {
    TempDir dir;
    ASSERT_TRUE(CreateNewFolder(dir.Path(), "full").ok());
    WriteFile(dir / "full/inside.txt", "x");
    // The folder is not emptied first; the system's refusal is passed on.
    const Status removed = RemoveEmptyFolder(dir / "full");
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error(), dir / "full" + ": Directory not empty");
    EXPECT_TRUE(FileExists(dir / "full/inside.txt"));
    ASSERT_TRUE(CreateNewFolder(dir.Path(), "empty").ok());
    EXPECT_TRUE(RemoveEmptyFolder(dir / "empty").ok());
    EXPECT_FALSE(FileExists(dir / "empty"));

    ASSERT_EQ(::symlink((dir / "full/inside.txt").c_str(), (dir / "link").c_str()), 0);
    EXPECT_TRUE(DeleteFileEntry(dir / "link").ok());
    EXPECT_EQ(ReadFile(dir / "full/inside.txt"), "x");
    // The link is gone by now, so a second deletion reports failure instead of passing for done.
    EXPECT_FALSE(DeleteFileEntry(dir / "link").ok());
}

}  // namespace
}  // namespace quodex::testing
