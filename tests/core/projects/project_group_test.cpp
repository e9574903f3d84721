/*
 * Builds project trees in memory, saves them as XML and loads them again, to show that the tree
 * and the document behind it stay in step. Changes made through a group, its projects and their
 * items must show up in the getters and in the saved text alike. Loading is also fed odd,
 * malformed and absent files. The last test fills a project from a real directory tree that holds
 * hidden entries and symbolic links.
 */
#include "projects/project_group.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "projects/folder_scan.h"
#include "scripted_interaction.h"

#include "temp_dir.h"

namespace quodex::testing {
namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// ASSERT_TRUE needs a function returning void, so a failed save is recorded with EXPECT_TRUE and
// the path is read all the same.
std::string Saved(THWProjectGroup& group, const std::string& path) {
    EXPECT_TRUE(group.SaveToFile(path).ok());
    return ReadFile(path);
}

TEST(ProjectGroup, BuildsTheFileInItsOwnLayout) {
    TempDir dir;
    THWProjectGroup group;
    THWProjectItem* docs = group.AddProject("Docs").value();
    ASSERT_TRUE(docs->AddFile("/home/u/readme.txt").ok());
    THWProjectItem* notes = docs->AddFolder("notes").value();
    ASSERT_TRUE(notes->AddFile("/home/u/n/one.txt").ok());
    EXPECT_EQ(Saved(group, dir / "g.hwp"),
              std::string(kDeclaration) +
                  "<xobject>\n"
                  "  <project>\n    <name>Docs</name>\n    <type>Project</type>\n    <items>\n"
                  "      <item>\n        <name>/home/u/readme.txt</name>\n"
                  "        <type>file</type>\n      </item>\n"
                  "      <item>\n        <name>notes</name>\n        <type>folder</type>\n"
                  "        <fullname>notes</fullname>\n        <items>\n"
                  "          <item>\n            <name>/home/u/n/one.txt</name>\n"
                  "            <type>file</type>\n          </item>\n"
                  "        </items>\n      </item>\n"
                  "    </items>\n  </project>\n"
                  "</xobject>\n");
    // The group takes over the path it was last saved to, so this check has to follow the save
    // above.
    EXPECT_EQ(group.FileName(), dir / "g.hwp");
    EXPECT_EQ(docs->Item(0)->DisplayName(), "readme.txt");
    EXPECT_EQ(notes->Parent(), docs);
    // Positions count from 0 among the siblings of one parent, files and folders together:
    // readme.txt is 0, notes is 1.
    EXPECT_EQ(notes->Position(), 1);

    // Read back and written again, the same document.
    THWProjectGroup reloaded;
    // An error and a plain false both end the test here, since value_or turns the error into
    // false.
    ASSERT_TRUE(reloaded.LoadFromFile(dir / "g.hwp").value_or(false));
    EXPECT_EQ(Saved(reloaded, dir / "again.hwp"), ReadFile(dir / "g.hwp"));
    // GetFile looks a file up by its last path component, while Name still gives the whole path.
    EXPECT_EQ(reloaded.Project(0)->GetFolder("notes")->GetFile("one.txt")->Name(),
              "/home/u/n/one.txt");
}

TEST(ProjectGroup, DuplicatesAreRefusedWhereTheyWouldConfuse) {
    THWProjectGroup group;
    THWProjectItem* a = group.AddProject("A").value();
    // Project names are compared with regard to case, so "A" and "a" can stand side by side.
    ASSERT_TRUE(group.AddProject("a").ok());
    const Result<THWProjectItem*> twice = group.AddProject("A");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error(), "Project Already Exists");

    ASSERT_TRUE(a->AddFolder("src").ok());
    EXPECT_EQ(a->AddFolder("src").error(), "Folder Already Exists");
    // Folder names need to be unique within their parent, not across the group.
    EXPECT_TRUE(group.GetProject("a")->AddFolder("src").ok());

    // The same file twice is refused; two files of one name in two folders are two files.
    ASSERT_TRUE(a->AddFile("/one/main.c").ok());
    EXPECT_EQ(a->AddFile("/one/main.c").error(), "File Already Exists");
    EXPECT_TRUE(a->AddFile("/two/main.c").ok());
    // One folder and two files: the refused additions must not leave an item behind.
    EXPECT_EQ(a->ItemCount(), 3);
}

TEST(ProjectGroup, RemovingItemsKeepsModelAndFileTogether) {
    TempDir dir;
    THWProjectGroup group;
    THWProjectItem* p = group.AddProject("P").value();
    for (const char* file : {"/f/1.txt", "/f/2.txt", "/f/3.txt"})
        ASSERT_TRUE(p->AddFile(file).ok());
    // Removal renumbers the items that follow. From 1, 2, 3 the first goes, so 3.txt moves from
    // position 2 to 1; the next removal uses that position and leaves 2.txt alone. With a stale
    // position it would point past the end.
    p->RemoveItem(0);
    EXPECT_EQ(p->Item(1)->Position(), 1);
    p->RemoveItem(p->Item(1)->Position());
    ASSERT_EQ(p->ItemCount(), 1);
    EXPECT_EQ(p->Item(0)->Name(), "/f/2.txt");
    EXPECT_EQ(p->Item(0)->Position(), 0);
    // A second group reads the saved file, which shows that the XML elements went away together
    // with the items.
    THWProjectGroup reloaded;
    ASSERT_TRUE(group.SaveToFile(dir / "p.hwp").ok());
    ASSERT_TRUE(reloaded.LoadFromFile(dir / "p.hwp").value_or(false));
    ASSERT_EQ(reloaded.Project(0)->ItemCount(), 1);
    EXPECT_EQ(reloaded.Project(0)->Item(0)->Name(), "/f/2.txt");

    ASSERT_TRUE(group.AddProject("Q").ok());
    group.RemoveProject(0);
    EXPECT_EQ(group.ProjectCount(), 1);
    EXPECT_EQ(group.Project(0)->Position(), 0);
    // The project's element has to leave the document too, or the next save would bring P back.
    EXPECT_EQ(group.Document().ChildCount(), 1);
}

TEST(ProjectGroup, LoadingTakesOnlyWhatItKnows) {
    TempDir dir;
    // One file with several oddities: an unknown element, a type in capitals, a folder whose
    // fullname does not fit its name, a project without a name, and a duplicate P with another
    // project after it. The nameless project is passed over, while the duplicate ends the load, so
    // "Lost" is not reached.
    WriteFile(dir / "odd.hwp",
              "<xobject><project><name>P</name><type>Project</type><extra/><items>"
              "<item><name>/x/Shout.TXT</name><type>FILE</type></item>"
              "<item><name>/x/keep.txt</name><type>file</type></item>"
              "<item><name>d</name><type>folder</type><fullname>old</fullname></item>"
              "</items></project><project><type>Project</type></project>"
              "<project><name>P</name></project><project><name>Lost</name></project>"
              "</xobject>");
    THWProjectGroup group;
    const Result<bool> loaded = group.LoadFromFile(dir / "odd.hwp");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "Project Already Exists");
    // What came before the duplicate stays; an upper-case type is not imported.
    ASSERT_EQ(group.ProjectCount(), 1);
    THWProjectItem* p = group.Project(0);
    ASSERT_EQ(p->ItemCount(), 2);
    EXPECT_EQ(p->Item(0)->DisplayName(), "keep.txt");
    // The fullname is built anew while loading: "old" in the file becomes "d", the folder's place
    // in the tree.
    EXPECT_EQ(p->Item(1)->Element().ChildValue("fullname"), "d");

    WriteFile(dir / "bad.hwp", "not xml");
    // With value_or(true) an error would fail this check, so text that is not XML must give a
    // successful result holding false. The project loaded before is dropped even so.
    EXPECT_FALSE(group.LoadFromFile(dir / "bad.hwp").value_or(true));
    EXPECT_EQ(group.ProjectCount(), 0);
    EXPECT_FALSE(group.LoadFromFile(dir / "missing.hwp").value_or(true));
}

// Names of item's children, sorted, folders marked with "/", with their own children after.
std::vector<std::string> Listing(const THWProjectItem& item, const std::string& prefix = "") {
    std::vector<std::string> names;
    for (int i = 0; i < item.ItemCount(); ++i) {
        const THWProjectItem* child = item.Item(i);
        const bool folder = child->ItemType() == "folder";
        names.push_back(prefix + child->DisplayName() + (folder ? "/" : ""));
        // The inner list is complete before the loop adds to names, so names.back() is still the
        // folder's own entry, slash included, and serves as the prefix: "lib/" gives "lib/util.c".
        if (folder)
            for (const std::string& inner : Listing(*child, names.back()))
                names.push_back(inner);
    }
    // Sorting makes the result independent of the order in which the directory was read.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProjectGroup, AFolderScanSkipsHiddenEntriesAndNeverFollowsAFolderLink) {
    TempDir dir;
    const std::string root = dir / "src";
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/lib").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/.git").c_str(), 0755), 0);
    WriteFile(root + "/main.c", "");
    WriteFile(root + "/.hidden", "");
    WriteFile(root + "/lib/util.c", "");
    WriteFile(root + "/.git/config", "");
    // This link leads back to the root, so a scan that followed it would go round in circles. The
    // link to a file below is different: it is listed like a file, as alias.c.
    ASSERT_EQ(::symlink(root.c_str(), (root + "/lib/loop").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/main.c").c_str(), (root + "/alias.c").c_str()), 0);
    THWProjectGroup group;
    THWProjectItem* p = group.AddProject("P").value();
    ScriptedInteraction ui;
    // The trailing slash is deliberate: the stored names must still have a single slash before
    // main.c.
    ASSERT_TRUE(ScanFolderInto(*p, root + "/", ui).ok());
    EXPECT_EQ(Listing(*p), (std::vector<std::string>{"alias.c", "lib/", "lib/util.c", "main.c"}));
    EXPECT_EQ(p->GetFile("main.c")->Name(), root + "/main.c");
    EXPECT_EQ(ui.progressTitles, std::vector<std::string>{"Project From Folder"});
    // The progress display must be closed again by the time the scan returns.
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_EQ(LastNameOf("/a/b/"), "b");
}

}  // namespace
}  // namespace quodex::testing
