#include "search/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/progress_throttle.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::ScriptedInteraction;
using testing::TempDir;
using testing::WriteFile;

// Real file operations, each of which can be made to fail with a system text.
class FailingOperations : public SearchFileOperations {
  public:
    bool failCopy = false;
    bool failMove = false;
    bool failRename = false;

    Status CopyFile(const std::string& source, const std::string& target) override {
        return failCopy ? Status(Failure{target + ": Read-only file system"})
                        : SearchFileOperations::CopyFile(source, target);
    }
    Status MoveInto(const std::string& source, const std::string& target) override {
        return failMove ? Status(Failure{target + ": Permission denied"})
                        : SearchFileOperations::MoveInto(source, target);
    }
    Status Rename(const std::string& from, const std::string& to) override {
        return failRename ? Status(Failure{to + ": Permission denied"})
                          : SearchFileOperations::Rename(from, to);
    }
};

class FileSearchTest : public ::testing::Test {
  protected:
    // The folder without its trailing separator, as the dialog passes it.
    std::string Folder() const {
        std::string folder = dir_.Path();
        TrimSearchFolder(folder);
        return folder;
    }

    FileSearchRequest Request(const std::string& find) const {
        FileSearchRequest request;
        request.findText = find;
        request.folder = Folder();
        return request;
    }

    // Rows as "name=line:text", in the order found.
    std::vector<std::string> Run(const FileSearchRequest& request) {
        ProgressThrottle progress(ui_);
        std::vector<std::string> rows;
        cancelled_ = !SearchFiles(
            request, ui_, progress,
            [&](const FileSearchResult& r) {
                EXPECT_EQ(r.folder.find(Folder()), 0u);
                // Below the folder, "sub/"; in it, nothing.
                std::string sub = r.folder.substr(Folder().size());
                if (!sub.empty())
                    sub = sub.substr(1) + "/";
                rows.push_back(sub + r.name + "=" + std::to_string(r.line) + ":" + r.text);
            },
            operations_);
        return rows;
    }

    std::vector<std::string> Sorted(std::vector<std::string> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    ScriptedInteraction ui_;
    FailingOperations operations_;
    bool cancelled_ = false;
};

// Each case runs in find mode (file untouched) and in replace mode (file rewritten or, without a
// place found, left as it was).
struct ScanCase {
    const char* what;
    std::string content;
    std::string find;
    std::string replace;
    std::vector<std::string> rows;
    std::string replaced;  // the file after replacing; empty: unchanged
};

TEST_F(FileSearchTest, FindsAndReplacesWholeGroupsOfLines) {
    const std::vector<ScanCase> cases = {
        {"text inside a line: the whole line is replaced",
         "a\r\nxxFINDyy\r\nb\r\n",
         "FIND",
         "R",
         {"f.txt=2:xxFINDyy"},
         "a\r\nR\r\nb\r\n"},
        {"two lines of three",
         "one\r\ntwo\r\nthree\r\n",
         "one\r\ntwo",
         "R",
         {"f.txt=1:one"},
         "R\r\nthree\r\n"},
        {"a line holding the text twice is one place",
         "abab\r\nx\r\n",
         "ab",
         "R",
         {"f.txt=1:abab"},
         "R\r\nx\r\n"},
        {"a final line break anchors the text at a line end",
         "xa\r\nab\r\na",
         "a\n",
         "R",
         {"f.txt=1:xa", "f.txt=3:a"},
         "R\r\nab\r\nR\r\n"},
        {"overlapping windows each give one replacement",
         "a\r\na\r\na\r\n",
         "a\r\na",
         "R",
         {"f.txt=1:a", "f.txt=2:a"},
         "R\r\nR\r\n"},
        {"lines between two replaced windows stay",
         "a\r\na\r\nb\r\na\r\na\r\n",
         "a\r\na",
         "R",
         {"f.txt=1:a", "f.txt=4:a"},
         "R\r\nb\r\nR\r\n"},
        {"any line break of file or texts counts, output is CR LF",
         "p\nq\rr\r\ns",
         "q\rr",
         "X\nY",
         {"f.txt=2:q"},
         "p\r\nX\r\nY\r\ns\r\n"},
        {"the middle lines of the text must be whole lines",
         "xa\r\nb\r\ncy\r\nxa\r\nbb\r\nc\r\n",
         "a\r\nb\r\nc",
         "R",
         {"f.txt=1:xa"},
         "R\r\nxa\r\nbb\r\nc\r\n"},
        {"a text longer than the file", "a\r\n", "a\r\nb", "R", {}, ""},
        {"case matters", "Find\r\n", "find", "R", {}, ""},
        {"an empty text matches nothing", "a\r\n\r\n", "", "R", {}, ""},
        {"an empty file", "", "a", "R", {}, ""},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir_ / "f.txt", c.content);
        FileSearchRequest request = Request(c.find);
        EXPECT_EQ(Run(request), c.rows);
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), c.content);

        request.replace = true;
        request.replaceText = c.replace;
        EXPECT_EQ(Run(request), c.rows);
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), c.replaced.empty() ? c.content : c.replaced);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"f.txt"});
        EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
    }
}

TEST_F(FileSearchTest, FileTypesAreASubstringTestOnTheExtension) {
    struct Case {
        const char* types;
        const char* name;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"", "a.txt", true},           {"*.*", "noext", true},
        {"", "noext", true},           {"*.txt", "a.txt", true},
        {"*.txt", "A.TXT", false},     {"*.txt;*.log", "x.tx", true},
        {"*.txt;*.log", "x.lo", true}, {"*.txt;*.log", "x.csv", false},
        {"*.txt", "noext", false},     {"*.txt", "a.b.txt", true},
        {"*.txt", "a.txt.bak", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeMatches(c.types, c.name), c.taken) << c.types << " / " << c.name;
}

TEST_F(FileSearchTest, OneTrailingSeparatorIsTrimmedFromTheFolder) {
    struct Case {
        std::string folder;
        std::string trimmed;
    };
    for (const Case& c : std::vector<Case>{{"/data/logs/", "/data/logs"},
                                           {"/data/logs\\", "/data/logs"},
                                           {"/data/logs", "/data/logs"},
                                           {"/", "/"}}) {
        std::string folder = c.folder;
        EXPECT_EQ(TrimSearchFolder(folder), c.folder != c.trimmed) << c.folder;
        EXPECT_EQ(folder, c.trimmed);
    }
    EXPECT_TRUE(SearchFolderExists(Folder()));
    EXPECT_FALSE(SearchFolderExists(dir_ / "missing"));
    WriteFile(dir_ / "file", "x");
    EXPECT_FALSE(SearchFolderExists(dir_ / "file"));
}

TEST_F(FileSearchTest, ProgressNamesEachFolderAndFileAndIsHiddenAfterwards) {
    WriteFile(dir_ / "a.txt", "x\r\n");
    WriteFile(dir_ / "b.log", "x\r\n");
    FileSearchRequest request = Request("x");
    request.fileTypes = "*.txt";
    EXPECT_EQ(Run(request), std::vector<std::string>{"a.txt=1:x"});
    EXPECT_EQ(ui_.progressTitles, std::vector<std::string>{"Searching files"});
    ASSERT_EQ(ui_.progress.size(), 2u);
    EXPECT_EQ(ui_.progress[0].status, "Searching\r\n" + Folder());
    EXPECT_EQ(ui_.progress[1].status, "Scanning\r\n" + Folder() + "\r\na.txt");
    for (const auto& p : ui_.progress) {
        EXPECT_EQ(p.position, 0);
        EXPECT_EQ(p.maximum, 1);
    }
    EXPECT_FALSE(ui_.progressOpen);
    EXPECT_FALSE(cancelled_);
}

TEST_F(FileSearchTest, SubfoldersAreWalkedOnlyWhenAsked) {
    std::filesystem::create_directories(dir_ / "sub/deeper");
    WriteFile(dir_ / "top.txt", "hit\r\n");
    WriteFile(dir_ / "sub/mid.txt", "no\r\nhit\r\n");
    WriteFile(dir_ / "sub/deeper/low.txt", "hit here\r\n");
    FileSearchRequest request = Request("hit");
    EXPECT_EQ(Run(request), std::vector<std::string>{"top.txt=1:hit"});
    request.includeSubfolders = true;
    EXPECT_EQ(Sorted(Run(request)),
              (std::vector<std::string>{"sub/deeper/low.txt=1:hit here", "sub/mid.txt=2:hit",
                                        "top.txt=1:hit"}));
}

TEST_F(FileSearchTest, CurrentDocumentModeScansOnlyThatFile) {
    WriteFile(dir_ / "a.txt", "hit\r\n");
    WriteFile(dir_ / "b.txt", "hit\r\n");
    FileSearchRequest request = Request("hit");
    request.currentFile = dir_ / "b.txt";
    EXPECT_EQ(Run(request), std::vector<std::string>{"b.txt=1:hit"});
}

TEST_F(FileSearchTest, CancelStopsTheWalkAfterTheFileBeingScanned) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        WriteFile(dir_ / name, "hit\r\n");
    // Update 1 enters the folder; the Cancel clicked at update 2 ("Scanning" the first file)
    // is answered at update 3, so exactly one file is scanned.
    ui_.CancelAtProgress(2);
    FileSearchRequest request = Request("hit");
    request.replace = true;
    request.replaceText = "done";
    EXPECT_EQ(Run(request).size(), 1u);
    EXPECT_TRUE(cancelled_);
    EXPECT_FALSE(ui_.progressOpen);
    int rewritten = 0;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        rewritten += ReadFile(dir_ / name) == "done\r\n";
    EXPECT_EQ(rewritten, 1);
}

TEST_F(FileSearchTest, ReplacingAFolderNeverScansItsOwnTemporaryFiles) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        WriteFile(dir_ / name, "old\r\n");
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "old new";
    EXPECT_EQ(Run(request).size(), 5u);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        EXPECT_EQ(ReadFile(dir_ / name), "old new\r\n");
    EXPECT_EQ(FolderNames().size(), 5u);
}

TEST_F(FileSearchTest, ReplacementKeepsTheModeBitsAndWritesTheBackup) {
    WriteFile(dir_ / "f.txt", "keep\nold\n");
    ASSERT_EQ(::chmod((dir_ / "f.txt").c_str(), 0640), 0);
    WriteFile(dir_ / "f.txt.bak", "a previous backup");
    FileSearchRequest request = Request("old");
    request.fileTypes = "*.txt";  // else the new backup, listed already, would be searched too
    request.replace = true;
    request.backup = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{"f.txt=2:old"});
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "keep\r\nnew\r\n");
    EXPECT_EQ(ReadFile(dir_ / "f.txt.bak"), "keep\nold\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
}

// The listing is made before the files are rewritten, so it names backups from an earlier run
// that this run overwrites; each must keep the file as it was before this run. With eight files
// some backup is listed after its file, whatever order the system lists them in.
TEST_F(FileSearchTest, BackupsWrittenByTheRunAreNotSearchedAgain) {
    for (int i = 0; i < 8; ++i) {
        const std::string name = dir_ / ("g" + std::to_string(i) + ".txt");
        WriteFile(name, "old\n");
        WriteFile(name + ".bak", "an earlier backup\n");
    }
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.backup = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request).size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const std::string name = dir_ / ("g" + std::to_string(i) + ".txt");
        EXPECT_EQ(ReadFile(name), "new\r\n");
        EXPECT_EQ(ReadFile(name + ".bak"), "old\n");
    }
    EXPECT_EQ(FolderNames().size(), 16u);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
}

TEST_F(FileSearchTest, AFailedBackupLeavesTheFileAndKeepsTheResultInTheTemporaryFile) {
    WriteFile(dir_ / "f.txt", "old\n");
    operations_.failCopy = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.backup = true;
    request.replaceText = "new";
    Run(request);
    EXPECT_EQ(ui_.Texts(),
              std::vector<std::string>{"Unable to create backup file " + (dir_ / "f.txt.bak") +
                                       ", replacement will be saved as " + (dir_ / "~rtf.txt")});
    EXPECT_EQ(ui_.messages[0].type, MessageType::Error);
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "~rtf.txt"), "new\r\n");
}

TEST_F(FileSearchTest, AFileThatCannotBeReplacedIsRenamedToDeleteFirst) {
    WriteFile(dir_ / "f.txt", "old\n");
    ASSERT_EQ(::chmod((dir_ / "f.txt").c_str(), 0604), 0);
    operations_.failMove = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    Run(request);
    EXPECT_EQ(
        ui_.Texts(),
        std::vector<std::string>{
            "File to be replaced could not be deleted, file will be renamed to DELETE_f.txt"});
    EXPECT_EQ(ReadFile(dir_ / "DELETE_f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "new\r\n");
    EXPECT_FALSE(FileExists(dir_ / "~rtf.txt"));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(FileSearchTest, WhenTheRenameFailsTooTheResultStaysInTheTemporaryFile) {
    WriteFile(dir_ / "f.txt", "old\n");
    operations_.failMove = true;
    operations_.failRename = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    Run(request);
    EXPECT_EQ(ui_.Texts(),
              (std::vector<std::string>{
                  "File to be replaced could not be deleted, file will be renamed to DELETE_f.txt",
                  "Unable to rename file to DELETE_f.txt, replacement will be saved as " +
                      (dir_ / "~rtf.txt")}));
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "~rtf.txt"), "new\r\n");
    EXPECT_FALSE(FileExists(dir_ / "DELETE_f.txt"));
}

TEST_F(FileSearchTest, AFileWhoseTemporaryFileCannotBeCreatedIsSkipped) {
    WriteFile(dir_ / "a.txt", "old\n");
    WriteFile(dir_ / "b.txt", "old\n");
    std::filesystem::create_directory(dir_ / "~rta.txt");
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{"b.txt=1:old"});
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{dir_ / "~rta.txt" + ": Is a directory"});
    EXPECT_EQ(ReadFile(dir_ / "a.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "b.txt"), "new\r\n");
}

TEST_F(FileSearchTest, LocationJoinsFolderNameAndLine) {
    EXPECT_EQ((FileSearchResult{"/data", "a.txt", 12, "x"}.Location()), "/data/a.txt=12");
}

}  // namespace
}  // namespace quodex
