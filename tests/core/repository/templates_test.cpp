/*
 * Keeps templates as files in folders one level below a root directory, and tests creating,
 * storing, listing and deleting them. Names starting with a dot can be created but are not listed,
 * and names that would lead out of the folder are refused.
 */
#include "repository/templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Templates, FoldersAndFilesAreListedWithoutHiddenEntries) {
    TempDir dir;
    const std::string root = dir / "templates";
    // The root does not exist yet: that gives an empty list, and the first folder created below
    // brings the root into being.
    EXPECT_TRUE(TemplateFolders(root).empty());
    ASSERT_TRUE(CreateTemplateFolder(root, "Web").ok());
    ASSERT_TRUE(CreateTemplateFolder(root, "Mail").ok());
    ASSERT_TRUE(CreateTemplateFolder(root, ".hidden").ok());
    ASSERT_TRUE(StoreTemplateFile(root, "Web", "page.html", "<html>").ok());
    ASSERT_TRUE(StoreTemplateFile(root, "Web", ".draft", "x").ok());
    ASSERT_TRUE(CreateTemplateFolder(root + "/Web", "deeper").ok());
    WriteFile(root + "/loose.txt", "not a folder");
    EXPECT_EQ(Sorted(TemplateFolders(root)), (std::vector<std::string>{"Mail", "Web"}));
    // Neither the hidden .draft nor the subfolder "deeper" counts as a template file.
    EXPECT_EQ(TemplateFiles(root, "Web"), std::vector<std::string>{"page.html"});

    // A second store of the same name replaces the file.
    ASSERT_TRUE(StoreTemplateFile(root, "Web", "page.html", "<html lang=en>").ok());
    EXPECT_EQ(ReadFile(root + "/Web/page.html"), "<html lang=en>");
}

TEST(Templates, NamesThatLeaveTheFolderAreRefused) {
    TempDir dir;
    const std::string root = dir / "templates";
    ASSERT_TRUE(CreateTemplateFolder(root, "Web").ok());
    for (const std::string name : {"", "../x", "a/b", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(StoreTemplateFile(root, "Web", name, "x").ok());
        EXPECT_FALSE(StoreTemplateFile(root, name, "f.txt", "x").ok());
        EXPECT_FALSE(CreateTemplateFolder(root, name).ok());
        // An empty name would mean the root itself and ".." its parent, so deletion must refuse
        // them as creation does.
        EXPECT_FALSE(DeleteTemplateFolder(root, name).ok());
    }
    // Joined to the root, "../x" would have ended up here.
    EXPECT_FALSE(FileExists(dir / "x"));
    EXPECT_TRUE(FileExists(root + "/Web"));
}

TEST(Templates, DeletingAFolderKeepsItWhileOtherEntriesAreLeft) {
    TempDir dir;
    const std::string root = dir / "templates";
    ASSERT_TRUE(CreateTemplateFolder(root, "Old").ok());
    ASSERT_TRUE(StoreTemplateFile(root, "Old", "a.txt", "a").ok());
    ASSERT_TRUE(StoreTemplateFile(root, "Old", ".keep", "k").ok());
    // Success is reported although the folder stays: a.txt is deleted, .keep is not, and a folder
    // that still has an entry is left in place.
    ASSERT_TRUE(DeleteTemplateFolder(root, "Old").ok());
    EXPECT_FALSE(FileExists(root + "/Old/a.txt"));
    EXPECT_TRUE(FileExists(root + "/Old/.keep"));
    ASSERT_TRUE(CreateTemplateFolder(root, "Empty").ok());
    ASSERT_TRUE(DeleteTemplateFolder(root, "Empty").ok());
    EXPECT_FALSE(FileExists(root + "/Empty"));
}

}  // namespace
}  // namespace quodex::testing
