/*
 * Works on real folders to test a repository of text pieces, in which catalogs are directories,
 * pieces are files named tx0.txt, tx1.txt and so on, and a cats.lst in the same folder gives them
 * display names. Pieces and catalogs are added, renamed and deleted, then the directory, the list
 * and the scanned tree are compared. Links, undeletable files and unsuitable names cover the
 * failing cases. The last two tests turn to the text of a piece: filling in its tags and fitting
 * its line ends to the document.
 */
#include "repository/code_repository.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "repository/catalog_list.h"
#include "repository/replacement_tags.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Catalogs get a slash so that a piece of the same name cannot pass for one. Sorting frees the
// tests from the order of the scan.
std::vector<std::string> NamesOf(const std::vector<RepositoryNode>& nodes) {
    std::vector<std::string> names;
    for (const RepositoryNode& node : nodes)
        names.push_back(node.name + (node.isCatalog ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// Searches one level, not the children. The pointer leads into nodes and holds as long as that
// vector lives unchanged; null means no such name.
const RepositoryNode* Find(const std::vector<RepositoryNode>& nodes, const std::string& name) {
    for (const RepositoryNode& node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

TEST(CodeRepository, NewPiecesTakeTheSmallestFreeNumberAndTheirNamesFromTheList) {
    TempDir dir;
    const std::string sql = dir / "sql";
    ASSERT_EQ(::mkdir(sql.c_str(), 0755), 0);
    WriteFile(sql + "/tx0.txt", "zero");
    WriteFile(sql + "/tx2.txt", "two");
    // With tx0 and tx2 taken, the gap at 1 is filled before 3 is used. The text is stored byte for
    // byte, and cats.lst, which did not exist, is created with the new line.
    const Result<std::string> added = AddPiece(sql, "Rows = all", "select *\r\n");
    ASSERT_TRUE(added.ok()) << added.error();
    EXPECT_EQ(added.value(), sql + "/tx1.txt");
    EXPECT_EQ(ReadFile(added.value()), "select *\r\n");
    EXPECT_EQ(ReadFile(sql + "/cats.lst"), "tx1.txt=Rows = all\r\n");

    ASSERT_TRUE(DeletePiece(sql + "/tx0.txt").ok());
    EXPECT_FALSE(FileExists(sql + "/tx0.txt"));
    // After the deletion tx1 and tx2 remain, so 0 is the smallest free number again.
    EXPECT_EQ(NextPieceName(sql), "tx0.txt");

    // Split at the first "=": the display name keeps the rest.
    const std::vector<RepositoryNode> nodes = ScanRepository(dir.Path());
    ASSERT_EQ(NamesOf(nodes), std::vector<std::string>{"sql/"});
    // tx2.txt has no line in the list and appears under its file name; cats.lst itself is not
    // shown as a piece.
    EXPECT_EQ(NamesOf(nodes[0].children), (std::vector<std::string>{"Rows = all", "tx2.txt"}));
}

TEST(CodeRepository, RenameKeepsTheFileAndAHandRemovedLineShowsTheFileName) {
    TempDir dir;
    const std::string piece = dir / "tx0.txt";
    WriteFile(piece, "text");
    // Neither a line for a file that is gone nor one without "=" may be lost when the list is
    // rewritten.
    WriteFile(dir / "cats.lst", "gone.txt=Old piece\r\nnot a line\r\n");
    ASSERT_TRUE(RenamePiece(piece, "First").ok());
    // The first rename appends a line for the piece, the second replaces that line instead of
    // adding another.
    ASSERT_TRUE(RenamePiece(piece, "Second").ok());
    EXPECT_EQ(ReadFile(dir / "cats.lst"), "gone.txt=Old piece\r\nnot a line\r\ntx0.txt=Second\r\n");
    // The nodes come from the files present and the list merely names them, so gone.txt does not
    // appear.
    EXPECT_EQ(NamesOf(ScanRepository(dir.Path())), std::vector<std::string>{"Second"});
    WriteFile(dir / "cats.lst", "");
    EXPECT_EQ(NamesOf(ScanRepository(dir.Path())), std::vector<std::string>{"tx0.txt"});
    // Deleting drops the piece's line; a list without it is left as it was.
    WriteFile(dir / "cats.lst", "tx0.txt=Second\nother.txt=Other\n");
    ASSERT_TRUE(DeletePiece(piece).ok());
    // The list was read with LF ends, yet the lines that stay are written back with CR LF.
    EXPECT_EQ(ReadFile(dir / "cats.lst"), "other.txt=Other\r\n");
}

TEST(CodeRepository, DeletingACatalogRemovesItsTreeButNeverFollowsALink) {
    TempDir dir;
    const std::string outside = dir / "outside";
    const std::string root = dir / "reposit";
    ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
    WriteFile(outside + "/keep.txt", "keep");
    ASSERT_TRUE(CreateCatalog(dir.Path(), "reposit").ok());
    const Result<std::string> catalog = CreateCatalog(root, "Queries");
    ASSERT_TRUE(catalog.ok());
    ASSERT_TRUE(CreateCatalog(catalog.value(), "Nested").ok());
    ASSERT_TRUE(AddPiece(catalog.value() + "/Nested", "deep", "x").ok());
    ASSERT_EQ(::symlink(outside.c_str(), (catalog.value() + "/link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink((outside + "/keep.txt").c_str(), (catalog.value() + "/link.txt").c_str()),
              0);
    // Scanned through the link like any catalog.
    const std::vector<RepositoryNode> tree = ScanRepository(root);
    const RepositoryNode* queries = Find(tree, "Queries");
    ASSERT_NE(queries, nullptr);
    // A link to a folder counts as a catalog and a link to a file as a piece, which is why
    // deletion has to tell links from real folders.
    EXPECT_EQ(NamesOf(queries->children),
              (std::vector<std::string>{"Nested/", "link-to-folder/", "link.txt"}));

    ASSERT_TRUE(DeleteCatalogTree(catalog.value()).ok());
    EXPECT_FALSE(FileExists(catalog.value()));
    // The links inside the tree must be removed themselves; following either one would have cost
    // this file.
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "keep");

    // A catalog that is itself a link: the link goes, its folder stays.
    ASSERT_EQ(::symlink(outside.c_str(), (root + "/Linked").c_str()), 0);
    ASSERT_TRUE(DeleteCatalogTree(root + "/Linked").ok());
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "keep");
}

// Makes entries of folder impossible to delete: by its mode, or for the superuser, whom modes
// do not stop, by the immutable flag where the file system has it.
bool SetFolderLocked(const std::string& folder, bool locked) {
    // Removing an entry needs write permission on its folder, whatever the mode of the file, so
    // 0555 on the folder is enough.
    if (::geteuid() != 0)
        return ::chmod(folder.c_str(), locked ? 0555 : 0755) == 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    // The present flags are read first and one bit is changed, so the folder's other flags
    // survive. If reading fails, nothing is written back and the caller gets false.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST(CodeRepository, AFolderThatCannotBeEmptiedStopsTheDeletionWithItsPath) {
    TempDir dir;
    const std::string locked = dir / "cat/locked";
    ASSERT_TRUE(CreateCatalog(dir.Path(), "cat").ok());
    ASSERT_TRUE(CreateCatalog(dir / "cat", "locked").ok());
    WriteFile(locked + "/tx0.txt", "x");
    WriteFile(dir / "cat/tx0.txt", "y");
    if (!SetFolderLocked(locked, true))
        GTEST_SKIP() << "this file system cannot keep the superuser from deleting";
    const Status deleted = DeleteCatalogTree(dir / "cat");
    // Unlocked before the first assertion, because a failing ASSERT leaves the function at once
    // and the folder would stay locked.
    SetFolderLocked(locked, false);
    ASSERT_FALSE(deleted.ok());
    // The message names the innermost file that could not be deleted, not the catalog the call was
    // given.
    EXPECT_EQ(deleted.error(),
              "Error Deleting File, the following file maybe in use:\n" + locked + "/tx0.txt");
    // Files are deleted before subfolders: the outer piece is gone already.
    EXPECT_FALSE(FileExists(dir / "cat/tx0.txt"));
}

TEST(CodeRepository, NamesThatCouldLeaveTheFolderOrBreakTheListAreRefused) {
    TempDir dir;
    // A slash or ".." could lead to another folder, and ".." is refused even inside a name such as
    // "x..y". A line break would split the entry in cats.lst in two.
    for (const std::string name : {"", "a/b", "..", "x..y", "two\nlines", "cr\r"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CheckEntryName(name).ok());
        EXPECT_FALSE(CreateCatalog(dir.Path(), name).ok());
        EXPECT_FALSE(AddPiece(dir.Path(), name, "text").ok());
    }
    // An "=" is allowed, since a list line is split at its first one and the file name stands
    // before it.
    EXPECT_TRUE(CheckEntryName("Select all rows = fast").ok());
    // The refused calls must not have left a folder or a piece on disk.
    EXPECT_EQ(NamesOf(ScanRepository(dir.Path())), std::vector<std::string>{});

    ASSERT_TRUE(CreateCatalog(dir.Path(), "Once").ok());
    const Result<std::string> again = CreateCatalog(dir.Path(), "Once");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "This Catalog already exists");

    WriteFile(dir / "plain", "a file where the base folder should be");
    // A regular file stands where the parent folder should be, so the directory cannot be created
    // below it.
    const Result<std::string> root = EnsureRepositoryRoot(dir / "plain/", "reposit");
    ASSERT_FALSE(root.ok());
    EXPECT_EQ(root.error(), "Error creating base directory " + dir / "plain/reposit");
    // Here the parent does not exist beforehand. An error would turn into an empty string and fail
    // the comparison.
    EXPECT_EQ(EnsureRepositoryRoot(dir / "base/", "macros").value_or(""), dir / "base/macros");
}

TEST(ReplacementTags, EachTagIsAskedForInOrderAndCancelLeavesNothing) {
    struct Case {
        const char* text;
        std::vector<std::optional<std::string>> answers;
        const char* expanded;
        std::vector<std::string> asked;
    };
    // In order: a cancelled tag becomes empty text; a tag's name ends at the blank, and a repeated
    // tag is asked for again; an unclosed tag stays as it is without a question; an empty tag is
    // asked for with an empty name.
    const Case cases[] = {
        {"select <#Column> from <#Table>;",
         {"id", std::nullopt},
         "select id from ;",
         {"Column", "Table"}},
        {"<#Table where=\"x\"> <#Table>", {"t1", "t2"}, "t1 t2", {"Table", "Table"}},
        {"a < b and <#unclosed", {}, "a < b and <#unclosed", {}},
        {"<#>", {"empty"}, "empty", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> asked;
        std::size_t next = 0;
        const std::string expanded = ExpandReplacementTags(c.text, [&](const std::string& name) {
            asked.push_back(name);
            // Once the answers run out, further questions count as cancelled. Comparing asked with
            // the expected names then shows a question too many.
            return next < c.answers.size() ? c.answers[next++] : std::nullopt;
        });
        EXPECT_EQ(expanded, c.expanded);
        EXPECT_EQ(asked, c.asked);
    }
    // One line break is taken off at most, and CR LF counts as one.
    EXPECT_EQ(WithoutFinalLineBreak("a\r\n"), "a");
    EXPECT_EQ(WithoutFinalLineBreak("a\r\n\r\n"), "a\r\n");
    EXPECT_EQ(WithoutFinalLineBreak("a\n"), "a");
    EXPECT_EQ(WithoutFinalLineBreak("a"), "a");
}

TEST(ReplacementTags, AnInsertedPieceTakesTheDocumentsLineEnds) {
    // Stands in where tags are off: being called at all fails the test, though the test goes on.
    const AskTagValue never = [](const std::string&) -> std::optional<std::string> {
        ADD_FAILURE() << "asked with tags off";
        return std::nullopt;
    };
    EXPECT_EQ(PieceTextToInsert("<#Table>\r\nb\nc\r\n", false, never, LineEnds::Lf),
              "<#Table>\nb\nc");
    // The last of the two breaks at the end goes and the other stays, while the single LF becomes
    // CR LF.
    EXPECT_EQ(PieceTextToInsert("a\nb\r\n\r\n", false, never, LineEnds::CrLf), "a\r\nb\r\n");
    EXPECT_EQ(
        PieceTextToInsert(
            "x<#T>\n", true, [](const std::string& name) { return name + "!"; }, LineEnds::CrLf),
        "xT!");
    // A CR on its own is left alone; the LF is what gets converted.
    EXPECT_EQ(WithLineEnds("lone\rcr\n", LineEnds::CrLf), "lone\rcr\r\n");
}

}  // namespace
}  // namespace quodex::testing
