/*
 * Exercises RunFileSearch and its helpers on real files in temporary folders, in find mode and in
 * replace mode. A test plants files in dir_, fills in a request, and passes it to Run, which
 * drives the search with the scripted ui_ and the failable operations_ and turns each reported
 * result into a short text row. The test then compares three things: the rows, the messages shown
 * through ui_, and what the folder holds afterwards. Run overwrites outcome_ each time, so it has
 * to be checked before the next run, and loops that expect messages clear ui_ before each case.
 * The failure flags in operations_ stay as set until the test changes them.
 */
#include "search/file_search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "app/progress_throttle.h"
#include "faults/fault_injection.h"
#include "scripted_interaction.h"
#include "search/line_window_scan.h"
#include "temp_dir.h"
#include "without_file_override.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::ScopedFault;
using testing::ScriptedInteraction;
using testing::TempDir;
using testing::WriteFile;

// Real file operations, each of which can be made to fail with a system text.
class FailingOperations : public SearchFileOperations {
  public:
    // A set flag makes the matching override fail without touching the disk, and a clear one
    // passes the call on to the real operation. GoogleTest builds a new fixture for each test, so
    // every test starts with all three clear.
    bool failCopy = false;
    bool failMove = false;
    bool failRename = false;

    // Used for the backup path: with failCopy set, the replacement run finds that it cannot make
    // the backup copy. Source and target are both left untouched.
    Status CopyFile(const std::string& source, const std::string& target) override {
        return failCopy ? Status(Failure{target + ": Read-only file system"})
                        : SearchFileOperations::CopyFile(source, target);
    }
    // Fails the step that puts the finished temporary file over the original, which sends the run
    // down the DELETE_ route.
    Status MoveInto(const std::string& source, const std::string& target) override {
        return failMove ? Status(Failure{target + ": Permission denied"})
                        : SearchFileOperations::MoveInto(source, target);
    }
    // Fails renaming as well. Set together with failMove, it closes the DELETE_ route, so the
    // result has nowhere to go but its temporary name.
    Status Rename(const std::string& from, const std::string& to) override {
        return failRename ? Status(Failure{to + ": Permission denied"})
                          : SearchFileOperations::Rename(from, to);
    }
};

// Holds the folders, the scripted user and the file operations that one test works with.
// Everything a run produces can be read back from here: rows as the return value of Run, messages
// and progress from ui_, and counts and skipped entries from outcome_.
class FileSearchTest : public ::testing::Test {
  protected:
    // The folder without its trailing separator, as the dialog passes it.
    std::string Folder() const {
        std::string folder = dir_.Path();
        // Trims in place. Results carry folder paths that start with this form, so Run can cut it
        // off by length.
        TrimSearchFolder(folder);
        return folder;
    }

    // Sets only the find text and the folder. Tests rely on the other defaults: no replacing, no
    // backup, no subfolders, and every file type accepted. What a test needs beyond that it sets
    // on the returned copy.
    FileSearchRequest Request(const std::string& find) const {
        FileSearchRequest request;
        request.findText = find;
        request.folder = Folder();
        return request;
    }

    // Rows as "name=line:text", in the order found.
    std::vector<std::string> Run(const FileSearchRequest& request) {
        // A new throttle for each run, so nothing it remembers from an earlier run can affect
        // which progress updates come through in this one.
        ProgressThrottle progress(ui_);
        std::vector<std::string> rows;
        outcome_ = RunFileSearch(
            request, ui_, progress,
            [&](const FileSearchResult& r) {
                // The cut below goes by length alone, so a result from outside the searched folder
                // would give a meaningless row. This check reports that case.
                EXPECT_EQ(r.folder.find(Folder()), 0u);
                // Below the folder, "sub/"; in it, nothing.
                std::string sub = r.folder.substr(Folder().size());
                // What is left after the cut still begins with a separator: "/sub/deeper" becomes
                // "sub/deeper/". A file directly in the folder leaves an empty string and gets no
                // prefix.
                if (!sub.empty())
                    sub = sub.substr(1) + "/";
                rows.push_back(sub + r.name + "=" + std::to_string(r.line.get()) + ":" + r.text);
            },
            operations_);
        // Only the most recent run is remembered. A test that runs twice sees the second outcome
        // here.
        cancelled_ = outcome_.cancelled;
        return rows;
    }

    // The order in which a directory is listed is unspecified, so rows from more than one file can
    // be compared only after sorting. The parameter is a copy, which leaves the caller's rows
    // alone and lets a braced list be passed as well.
    std::vector<std::string> Sorted(std::vector<std::string> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Lists dir_ itself, not its subfolders, and includes names the search would pass over. A
    // temporary file left behind by a run therefore shows up as an extra name.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // What folder holds: each name with its content, "-> target" for a link, "<dir>" for a
    // folder and "<fifo>" for a FIFO.
    static std::map<std::string, std::string> FolderState(const std::string& folder) {
        // A map gives an order independent of the listing, and comparing two whole maps catches a
        // missing, an added and a changed entry at once.
        std::map<std::string, std::string> state;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            // The link test has to come first, because is_directory follows links: a link to a
            // folder would otherwise be recorded as "<dir>". The FIFO test has to come before
            // ReadFile, since opening a FIFO for reading waits for a writer.
            if (e.is_symlink())
                state[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
            else if (e.is_directory())
                state[name] = "<dir>";
            else if (e.is_fifo())
                state[name] = "<fifo>";
            else
                state[name] = ReadFile(e.path().string());
        }
        return state;
    }

    TempDir dir_;
    TempDir outside_;  // stands for anything beyond the folder searched
    ScriptedInteraction ui_;
    FailingOperations operations_;
    // The outcome of the latest Run. Tests read filesNotDone, failed and skipped from it.
    FileSearchOutcome outcome_;
    bool cancelled_ = false;
};

// Each case runs in find mode (file untouched) and in replace mode (file rewritten or, without a
// place found, left as it was).
struct ScanCase {
    // Shown by SCOPED_TRACE when a check in this case fails.
    const char* what;
    std::string content;
    std::string find;
    std::string replace;
    // Expected from both runs, as replacing reports the same places that finding does.
    std::vector<std::string> rows;
    // Since empty stands for unchanged, no case can expect a file that ends up empty.
    std::string replaced;  // the file after replacing; empty: unchanged
};

TEST_F(FileSearchTest, FindsAndReplacesWholeGroupsOfLines) {
    // A text of several lines matches where the first line ends with its first piece, the last
    // line begins with its last piece, and the lines between are equal. So "a, b, c" fits xa, b,
    // cy but not xa, bb, c. A text ending in a break has an empty last piece: "a" plus a break
    // matches xa and a final a, but not ab, and it takes up only the line that ends with it.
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
        {"a file with LF line ends keeps them",
         "a\nxxFINDyy\nb\nc",
         "FIND",
         "X\r\nY",
         {"f.txt=2:xxFINDyy"},
         "a\nX\nY\nb\nc\n"},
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
        // Written anew for every case, because the replace run of the case before has changed the
        // file.
        WriteFile(dir_ / "f.txt", c.content);
        FileSearchRequest request = Request(c.find);
        // The find run goes first, while the file still has its original content. The replace run
        // below then starts from the same bytes.
        EXPECT_EQ(Run(request), c.rows);
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), c.content);

        request.replace = true;
        request.replaceText = c.replace;
        EXPECT_EQ(Run(request), c.rows);
        // ReadFile returns the raw bytes, so the line ends are compared too and not just the text.
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), c.replaced.empty() ? c.content : c.replaced);
        // The temporary file that the replacement was written to must be gone, also in the cases
        // where nothing matched.
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"f.txt"});
        EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
    }
}

// The types text is not split into patterns. The extension after the last dot is looked up in it
// as plain text, with case significant.
TEST_F(FileSearchTest, FileTypesAreASubstringTestOnTheExtension) {
    struct Case {
        const char* types;
        const char* name;
        bool taken;
    };
    // "x.tx" passes for "*.txt;*.log" because "tx" occurs within "txt", and "x.lo" passes in the
    // same way. "a.txt.bak" fails for "*.txt" because only "bak" counts. A name without an
    // extension is accepted by empty types and by "*.*" but refused by "*.txt".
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

// Both kinds of slash count as a separator. The root "/" is kept, as trimming it would leave an
// empty path.
TEST_F(FileSearchTest, OneTrailingSeparatorIsTrimmedFromTheFolder) {
    struct Case {
        std::string folder;
        std::string trimmed;
    };
    for (const Case& c : std::vector<Case>{{"/data/logs/", "/data/logs"},
                                           {"/data/logs\\", "/data/logs"},
                                           {"/data/logs", "/data/logs"},
                                           {"/", "/"}}) {
        // TrimSearchFolder changes its argument, so it gets a copy. Its return value tells whether
        // something was cut, which is the same as the two expected strings being different.
        std::string folder = c.folder;
        EXPECT_EQ(TrimSearchFolder(folder), c.folder != c.trimmed) << c.folder;
        EXPECT_EQ(folder, c.trimmed);
    }
    // Only a folder counts as existing here: a missing path and a regular file are both refused.
    EXPECT_TRUE(SearchFolderExists(Folder()));
    EXPECT_FALSE(SearchFolderExists(dir_ / "missing"));
    WriteFile(dir_ / "file", "x");
    EXPECT_FALSE(SearchFolderExists(dir_ / "file"));
}

// One update is expected on entering the folder and one for each file that is scanned. b.log is
// ruled out by its type before that and gets none.
TEST_F(FileSearchTest, ProgressNamesEachFolderAndFileAndIsHiddenAfterwards) {
    WriteFile(dir_ / "a.txt", "x\r\n");
    WriteFile(dir_ / "b.log", "x\r\n");
    FileSearchRequest request = Request("x");
    request.fileTypes = "*.txt";
    EXPECT_EQ(Run(request), std::vector<std::string>{"a.txt=1:x"});
    EXPECT_EQ(ui_.progressTitles, std::vector<std::string>{"Searching files"});
    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(ui_.progress.size(), 2u);
    EXPECT_EQ(ui_.progress[0].status, "Searching\r\n" + Folder());
    EXPECT_EQ(ui_.progress[1].status, "Scanning\r\n" + Folder() + "\r\na.txt");
    for (const auto& p : ui_.progress) {
        // Position and maximum stay at 0 of 1 throughout, so the window informs by its text and
        // not by a moving bar.
        EXPECT_EQ(p.position, 0);
        EXPECT_EQ(p.maximum, 1);
    }
    EXPECT_FALSE(ui_.progressOpen);
    EXPECT_FALSE(cancelled_);
}

// Each level holds one hit, so the rows show exactly which folders were entered. The first run
// must stop at the top one although sub exists.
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
    // The folder stays set in the request, and b.txt has a neighbour with the same text. A row for
    // a.txt would mean the whole folder was walked.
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
    // The cancel does not break off the file in progress: it is finished, rewritten and reported,
    // and the next one is not begun.
    EXPECT_EQ(Run(request).size(), 1u);
    EXPECT_TRUE(cancelled_);
    EXPECT_FALSE(ui_.progressOpen);
    // Which file comes first depends on the listing, so the rewritten ones are counted instead of
    // being named. Each comparison adds 0 or 1.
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
    // The replacement contains the find text, so a temporary or rewritten file scanned again would
    // match again. The contents would not show it, as "old new" is replaced by "old new". The row
    // count would: it must be 5, one for each file.
    request.replaceText = "old new";
    EXPECT_EQ(Run(request).size(), 5u);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        EXPECT_EQ(ReadFile(dir_ / name), "old new\r\n");
    EXPECT_EQ(FolderNames().size(), 5u);
}

// The result is written to a temporary file that then takes the place of the original, so the mode
// has to be carried over on purpose. An older backup is overwritten without a message.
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
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "keep\nnew\n");
    EXPECT_EQ(ReadFile(dir_ / "f.txt.bak"), "keep\nold\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "f.txt").c_str(), &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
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
        // The earlier backup does not hold the find text. A ninth row could therefore only come
        // from a backup that this run had already overwritten with "old".
        WriteFile(name + ".bak", "an earlier backup\n");
    }
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.backup = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request).size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const std::string name = dir_ / ("g" + std::to_string(i) + ".txt");
        EXPECT_EQ(ReadFile(name), "new\n");
        EXPECT_EQ(ReadFile(name + ".bak"), "old\n");
    }
    // Eight files and eight backups. A backup searched as a file would have been given a backup of
    // its own, and the count would rise.
    EXPECT_EQ(FolderNames().size(), 16u);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
}

// Without a backup the original must not be touched, yet the finished result is not thrown away.
// It stays under its temporary name, which is "~rt" put before the file name: f.txt gives
// ~rtf.txt. No row is reported, since rows stand for places actually replaced.
TEST_F(FileSearchTest, AFailedBackupLeavesTheFileAndKeepsTheResultInTheTemporaryFile) {
    WriteFile(dir_ / "f.txt", "old\n");
    operations_.failCopy = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.backup = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{});  // the file was not rewritten
    EXPECT_EQ(ui_.Texts(),
              std::vector<std::string>{"Unable to create backup file " + (dir_ / "f.txt.bak") +
                                       ", replacement will be saved as " + (dir_ / "~rtf.txt")});
    EXPECT_EQ(ui_.messages[0].type, MessageType::Error);
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "~rtf.txt"), "new\n");
}

// The second way to put the result in place: the original is moved aside under a DELETE_ name, and
// the temporary file then takes over its name. The place counts as replaced, so its row is
// reported.
TEST_F(FileSearchTest, AFileThatCannotBeReplacedIsRenamedToDeleteFirst) {
    WriteFile(dir_ / "f.txt", "old\n");
    // An uncommon mode, so that the check at the end cannot succeed merely because new files
    // happen to get the same one.
    ASSERT_EQ(::chmod((dir_ / "f.txt").c_str(), 0604), 0);
    // The flag holds for the whole run, so the step that finally puts the result at f.txt goes by
    // a route other than MoveInto.
    operations_.failMove = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{"f.txt=1:old"});
    EXPECT_EQ(
        ui_.Texts(),
        std::vector<std::string>{
            "File to be replaced could not be deleted, file will be renamed to DELETE_f.txt"});
    EXPECT_EQ(ReadFile(dir_ / "DELETE_f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "new\n");
    EXPECT_FALSE(FileExists(dir_ / "~rtf.txt"));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// With both ways closed, the original keeps its name and content and the result remains beside it.
// The messages appear in the order of the attempts: first the announced rename, then its failure
// with the name under which the result was kept.
TEST_F(FileSearchTest, WhenTheRenameFailsTooTheResultStaysInTheTemporaryFile) {
    WriteFile(dir_ / "f.txt", "old\n");
    operations_.failMove = true;
    operations_.failRename = true;
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{});
    EXPECT_EQ(ui_.Texts(),
              (std::vector<std::string>{
                  "File to be replaced could not be deleted, file will be renamed to DELETE_f.txt",
                  "Unable to rename file to DELETE_f.txt, replacement will be saved as " +
                      (dir_ / "~rtf.txt")}));
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "~rtf.txt"), "new\n");
    EXPECT_FALSE(FileExists(dir_ / "DELETE_f.txt"));
}

// Trouble with one file's temporary name does not end the run. The file is counted in filesNotDone
// and its message shown, but failed stays false and b.txt is still replaced.
TEST_F(FileSearchTest, AFileWhoseTemporaryFileCannotBeCreatedIsSkipped) {
    // The longest name a file may have leaves no room for the prefix of its temporary file.
    const std::string longName = std::string(251, 'a') + ".txt";
    // The name is 251 + 4 = 255 bytes long. With the three bytes of "~rt" in front it would be
    // 258, which the system refuses, while the file itself can still be created.
    WriteFile(dir_ / longName, "old\n");
    WriteFile(dir_ / "b.txt", "old\n");
    FileSearchRequest request = Request("old");
    request.replace = true;
    request.replaceText = "new";
    EXPECT_EQ(Run(request), std::vector<std::string>{"b.txt=1:old"});
    EXPECT_EQ(ui_.Texts(),
              std::vector<std::string>{dir_ / ("~rt" + longName) + ": File name too long"});
    EXPECT_EQ(ReadFile(dir_ / longName), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "b.txt"), "new\n");
    EXPECT_EQ(outcome_.filesNotDone, 1);
    EXPECT_FALSE(outcome_.failed);
}

// Names the program picks for its own files may be taken already, by a file of the user's or by a
// link planted to make the program write elsewhere: each is left exactly as it was, and the
// replacement still happens under the next free name.
TEST_F(FileSearchTest, NamesTakenBeforeTheRunAreNeverOverwrittenOrWrittenThrough) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> planted;  // name: content, "<dir>" or "-> outside"
        bool backup = false;
        bool failMove = false;
        std::map<std::string, std::string> after;  // besides f.txt, rewritten
        std::vector<std::string> messages;
    };
    // A marker in the tables below. The loop exchanges it for the real path of the target, both
    // when planting the link and in the expected state.
    const std::string link = "-> outside";
    const std::vector<Case> cases = {
        {"a user's file named like the temporary file",
         {{"~rtf.txt", "mine\n"}},
         false,
         false,
         {{"~rtf.txt", "mine\n"}},
         {}},
        {"two taken temporary names",
         {{"~rtf.txt", "mine\n"}, {"~rt0f.txt", "mine too\n"}},
         false,
         false,
         {{"~rtf.txt", "mine\n"}, {"~rt0f.txt", "mine too\n"}},
         {}},
        {"a link named like the temporary file",
         {{"~rtf.txt", link}},
         false,
         false,
         {{"~rtf.txt", link}},
         {}},
        {"a folder named like the temporary file",
         {{"~rtf.txt", "<dir>"}},
         false,
         false,
         {{"~rtf.txt", "<dir>"}},
         {}},
        {"a link in place of the backup is replaced by the backup, not written through",
         {{"f.txt.bak", link}},
         true,
         false,
         {{"f.txt.bak", "old\n"}},
         {}},
        {"a user's file named like the backup's temporary file",
         {{"~rtf.txt.bak", "mine\n"}},
         true,
         false,
         {{"~rtf.txt.bak", "mine\n"}, {"f.txt.bak", "old\n"}},
         {}},
        {"an earlier DELETE_ file",
         {{"DELETE_f.txt", "earlier\n"}},
         false,
         true,
         {{"DELETE_f.txt", "earlier\n"}, {"DELETE_0f.txt", "old\n"}},
         {"File to be replaced could not be deleted, file will be renamed to DELETE_0f.txt"}},
        {"a link named like the DELETE_ file",
         {{"DELETE_f.txt", link}},
         false,
         true,
         {{"DELETE_f.txt", link}, {"DELETE_0f.txt", "old\n"}},
         {"File to be replaced could not be deleted, file will be renamed to DELETE_0f.txt"}},
    };
    const std::string target = outside_ / "target.txt";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(target, "outside\n");
        // Each case gets a folder of its own, c0, c1 and so on, so files left by one case cannot
        // take names in the next.
        const std::string sub = "c" + std::to_string(n++);
        const std::string folder = dir_ / sub;
        std::filesystem::create_directory(folder);
        WriteFile(folder + "/f.txt", "old\n");
        // None of the planted contents holds "old", nor does the link's target, so f.txt is the
        // only file that can give a row.
        for (const auto& [name, content] : c.planted) {
            const std::string path = folder + "/" + name;
            if (content == link)
                ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
            else if (content == "<dir>")
                std::filesystem::create_directory(path);
            else
                WriteFile(path, content);
        }
        ui_.Clear();
        // Set from the case every time, because the value from the case before would otherwise
        // remain.
        operations_.failMove = c.failMove;
        FileSearchRequest request = Request("old");
        request.folder = folder;
        request.replace = true;
        request.backup = c.backup;
        request.replaceText = "new";
        EXPECT_EQ(Run(request), std::vector<std::string>{sub + "/f.txt=1:old"});
        // The cases are const, so the marker is replaced in a copy.
        std::map<std::string, std::string> after = c.after;
        for (auto& [name, content] : after) {
            if (content == link)
                content = "-> " + target;
        }
        after["f.txt"] = "new\n";
        // The whole folder is compared, so the temporary file must be gone even in the case where
        // two names were taken and the run had to choose a third.
        EXPECT_EQ(FolderState(folder), after);
        // Had the run written through a planted link, the change would show here.
        EXPECT_EQ(ReadFile(target), "outside\n");
        EXPECT_EQ(ui_.Texts(), c.messages);
    }
}

// A file the user may not write, and a link (which may lead anywhere), are searched but never
// rewritten, not even by the DELETE_ way round: each is listed by one row saying why, and the run
// says so once at its end. A folder reached through a link is not entered.
TEST_F(FileSearchTest, ReadOnlyFilesAndLinksAreListedButNeverRewritten) {
    struct Case {
        const char* what;
        // Returns void because the ASSERT macros leave the function with a plain return. A failing
        // one ends only the planting, and the case then goes on.
        std::function<void(const std::string& folder)> plant;
        std::vector<std::string> rows;
        std::vector<std::string> messages;
    };
    const std::string target = outside_ / "target.txt";
    const std::vector<Case> cases = {
        {"a read-only file holding the text",
         [](const std::string& folder) {
             WriteFile(folder + "/f.txt", "new\nold\nold\n");
             ASSERT_EQ(::chmod((folder + "/f.txt").c_str(), 0444), 0);
         },
         {"f.txt=2:read-only file, not replaced"},
         {"1 file holding the find text was not replaced (1 read-only); it is listed with the "
          "reason."}},
        {"a read-only file without the text",
         [](const std::string& folder) {
             WriteFile(folder + "/f.txt", "other\n");
             ASSERT_EQ(::chmod((folder + "/f.txt").c_str(), 0444), 0);
         },
         {},
         {}},
        {"a link to a file beyond the folder",
         [&](const std::string& folder) {
             ASSERT_EQ(::symlink(target.c_str(), (folder + "/l.txt").c_str()), 0);
         },
         {"l.txt=1:symbolic link, not replaced"},
         {"1 file holding the find text was not replaced (1 symbolic link); it is listed with "
          "the reason."}},
        {"a link to a folder beyond it",
         [&](const std::string& folder) {
             ASSERT_EQ(::symlink(outside_.Path().c_str(), (folder + "/sub").c_str()), 0);
         },
         {},
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target holds the find text, so a link that was followed and rewritten would change
        // it. It also lies in the folder that the last case links to, where entering the folder
        // would give a row.
        WriteFile(target, "old\n");
        const std::string sub = "c" + std::to_string(n++);
        const std::string folder = dir_ / sub;
        std::filesystem::create_directory(folder);
        c.plant(folder);
        const std::map<std::string, std::string> before = FolderState(folder);
        ui_.Clear();
        FileSearchRequest request = Request("old");
        request.folder = folder;
        // Needed for the linked folder: without it no subfolder would be entered at all, and the
        // case would prove nothing.
        request.includeSubfolders = true;
        request.replace = true;
        request.replaceText = "new";
        std::vector<std::string> rows;
        for (const std::string& row : Run(request))
            rows.push_back(row.substr(sub.size() + 1));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ui_.Texts(), c.messages);
        // The two numbers agree because each case has at most one file left undone, and a run
        // gives one closing message when there is such a file. They would differ with two files.
        EXPECT_EQ(outcome_.filesNotDone, static_cast<long long>(c.messages.size()));
        EXPECT_EQ(FolderState(folder), before);
        EXPECT_EQ(ReadFile(target), "old\n");
    }
}

// A replace run never rewrites a binary file (a NUL byte in its first 64 KiB), whatever the file
// types: it is listed by one row at its first place, and the run ends with one message for all
// the files it left. A find run lists a binary file's places as any other's.
TEST_F(FileSearchTest, AReplaceRunLeavesBinaryFilesAndSaysOnceWhatItLeft) {
    using namespace std::string_literals;
    const std::string binary = "MZ\0\x90\r\nan old\0name\r\nold\r\n"s;
    // The NUL sits at index kBinaryProbeBytes - 1, the last byte examined, so the file counts as
    // binary. In the next one it sits one byte later, and that file is treated as text.
    const std::string lastByteNul = std::string(kBinaryProbeBytes - 1, 'x') + "\0\nold\n"s;
    const std::string textAfterProbe = std::string(kBinaryProbeBytes, 'x') + "\0\nold\n"s;
    WriteFile(dir_ / "tool.exe", binary);
    WriteFile(dir_ / "edge.bin", lastByteNul);
    WriteFile(dir_ / "late.dat", textAfterProbe);
    // Binary but without the find text: it gets no row and is not part of the count in the
    // message.
    WriteFile(dir_ / "other.bin", "\0no text here\n"s);
    WriteFile(dir_ / "ro.txt", "old\n");
    ASSERT_EQ(::chmod((dir_ / "ro.txt").c_str(), 0444), 0);
    WriteFile(dir_ / "plain.txt", "old\n");

    FileSearchRequest request = Request("old");
    std::vector<std::string> found = Sorted(Run(request));
    EXPECT_EQ(found, Sorted({"edge.bin=2:old", "late.dat=2:old", "plain.txt=1:old", "ro.txt=1:old",
                             "tool.exe=2:an old\0name"s, "tool.exe=3:old"}));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});

    request.replace = true;
    request.replaceText = "new";
    EXPECT_EQ(
        Sorted(Run(request)),
        Sorted({"edge.bin=2:binary file, not replaced", "late.dat=2:old", "plain.txt=1:old",
                "ro.txt=1:read-only file, not replaced", "tool.exe=2:binary file, not replaced"}));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{
                               "3 files holding the find text were not replaced (1 read-only, 2 "
                               "binary); they are listed with the reason."});
    EXPECT_EQ(ui_.messages[0].type, MessageType::Warning);
    // edge.bin, tool.exe and ro.txt. other.bin is left out because it holds nothing to replace.
    EXPECT_EQ(outcome_.filesNotDone, 3);
    EXPECT_EQ(ReadFile(dir_ / "tool.exe"), binary);
    EXPECT_EQ(ReadFile(dir_ / "edge.bin"), lastByteNul);
    EXPECT_EQ(ReadFile(dir_ / "ro.txt"), "old\n");
    EXPECT_EQ(ReadFile(dir_ / "plain.txt"), "new\n");
    EXPECT_EQ(
        ReadFile(dir_ / "late.dat"),
        std::string(kBinaryProbeBytes, 'x') + "\0\r\nnew\r\n"s);  // no line end in the first 64 KiB
}

// A folder that cannot be listed and a file that cannot be opened are passed by; the walk goes
// on and hands them back with the system's text, for the caller to show.
TEST_F(FileSearchTest, EntriesThatCannotBeReadArePassedByAndHandedBack) {
    std::filesystem::create_directories(dir_ / "locked/inner");
    WriteFile(dir_ / "locked/inner/a.txt", "old\n");
    WriteFile(dir_ / "closed.txt", "old\n");
    WriteFile(dir_ / "open.txt", "old\n");
    // Mode 0 keeps the folder from being listed and the file from being opened. The folder's mode
    // is put back after the run, since an ordinary user could not empty it otherwise.
    ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir_ / "closed.txt").c_str(), 0), 0);
    FileSearchRequest request = Request("old");
    request.includeSubfolders = true;
    std::vector<std::string> rows;
    {
        // Permission checks do not stop root, so that right is given up for the duration of this
        // block. If that cannot be done, both entries would be readable and the test is skipped.
        testing::WithoutFileOverride unprivileged;
        if (!unprivileged.Active())
            GTEST_SKIP() << "root's right to read every file cannot be given up here";
        rows = Run(request);
    }
    ::chmod((dir_ / "locked").c_str(), 0755);
    EXPECT_EQ(rows, std::vector<std::string>{"open.txt=1:old"});
    std::vector<std::string> skipped;
    for (const SkippedEntry& entry : outcome_.skipped)
        skipped.push_back(entry.path + "|" + entry.reason);
    // The folder is named once. What lies below it was never listed, so locked/inner/a.txt is not
    // mentioned.
    EXPECT_EQ(Sorted(skipped), Sorted({dir_ / "closed.txt" + "|Permission denied",
                                       dir_ / "locked" + "|Permission denied"}));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
    // Only closed.txt is counted: a folder that cannot be listed appears among the skipped entries
    // but is not a file left undone.
    EXPECT_EQ(outcome_.filesNotDone, 1);
    EXPECT_FALSE(outcome_.failed);
}

// A failing disk: the failure is told with the system's text and the path, the walk ends, the
// file is left as it was with no file of the run beside it, and a file being replaced gets no
// rows, as it was not rewritten.
TEST_F(FileSearchTest, AReadOrWriteFailureLeavesTheFileAsItWasAndEndsTheWalk) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "the fault library is not preloaded";
    struct Case {
        const char* what;
        std::string fault;
        bool replace;
        std::vector<std::string> rows;
        std::string message;  // after the folder's path
    };
    // Finding hands over rows as it goes, so the one found before the failure stands. Replacing
    // holds its rows back until the new file is in place, so none appear. EIO and ENOSPC reach the
    // message as the system's own wording for them.
    const std::vector<Case> cases = {
        {"reading, in find mode",
         "read:f.txt:4:EIO",
         false,
         {"f.txt=1:old"},
         "f.txt: Input/output error"},
        {"reading, in replace mode", "read:f.txt:4:EIO", true, {}, "f.txt: Input/output error"},
        {"reading a long line, in replace mode",
         "read:f.txt:100000:EIO",
         true,
         {},
         "f.txt: Input/output error"},
        {"writing the temporary file",
         "write:~rtf.txt:0:ENOSPC",
         true,
         {},
         "~rtf.txt: No space left on device"},
    };
    // All three lines hold the text, and the middle one is about 200000 bytes long, so a failure
    // can fall inside a line as well as between lines.
    const std::string content = "old\nmore old " + std::string(200000, 'x') + "\nold\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir_ / "f.txt", content);
        ui_.Clear();
        FileSearchRequest request = Request("old");
        request.replace = c.replace;
        request.replaceText = "new";
        std::vector<std::string> rows;
        {
            // The block removes the fault before the checks, which read f.txt themselves.
            ScopedFault fault(c.fault);
            rows = Run(request);
        }
        EXPECT_EQ(rows, c.rows);
        // The message begins with the file name, so joining it to the folder gives the full path
        // followed by the system's text.
        EXPECT_EQ(ui_.Texts(), std::vector<std::string>{dir_ / c.message});
        // This sets a failing disk apart from a skipped file, where failed stays false and the
        // walk goes on.
        EXPECT_TRUE(outcome_.failed);
        // The unfinished temporary file is removed. After a failed backup or rename it is kept,
        // because there it holds the complete result.
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"f.txt"});
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), content);
    }
}

// The listing is made before the files are read: a name that has become a FIFO by then is
// refused when it is opened, where a plain open would wait for a writer for ever.
TEST_F(FileSearchTest, ANameThatIsNoLongerARegularFileIsRefusedAtOpening) {
    // Swaps a.txt for something else just before it is scanned.
    class SwappingInteraction : public ScriptedInteraction {
      public:
        std::function<void()> swap;
        // The search announces a file before opening it, and the status text then ends with the
        // file's name. That makes this call the moment between listing and opening.
        bool ShowProgress(const std::string& status, long long position,
                          long long maximum) override {
            // The length is checked first: for a shorter text size() - 5 would wrap around to a
            // huge position, and substr would throw.
            if (swap && status.size() >= 5 && status.substr(status.size() - 5) == "a.txt")
                swap();
            return ScriptedInteraction::ShowProgress(status, position, maximum);
        }
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool replace;
        std::string message;  // after the path
        std::string state;
    };
    const std::vector<Case> cases = {
        {"a FIFO, in find mode",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false,
         ": not a regular file", "<fifo>"},
        {"a FIFO, in replace mode",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, true,
         ": not a regular file", "<fifo>"},
        {"a folder, in replace mode",
         [](const std::string& path) { std::filesystem::create_directory(path); }, true,
         ": Is a directory", "<dir>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_ / "a.txt";
        // The case before leaves a FIFO here. Writing to it as if it were a file would wait for a
        // reader, so the path is cleared first. On the first round there is nothing to remove,
        // which is not an error.
        std::filesystem::remove_all(path);
        WriteFile(path, "old\n");
        // A local object is used because the swap needs its own ShowProgress. For that reason the
        // search is started directly and not through Run, which uses ui_.
        SwappingInteraction ui;
        ui.swap = [&] {
            ::unlink(path.c_str());
            c.make(path);
        };
        FileSearchRequest request = Request("old");
        request.replace = c.replace;
        request.replaceText = "new";
        std::vector<std::string> rows;
        // Runs on another thread so that a search stuck in opening the FIFO can be noticed. That
        // thread fills rows and uses ui, so this one looks at them only after the future has
        // finished.
        auto search = std::async(std::launch::async, [&] {
            ProgressThrottle progress(ui);
            return RunFileSearch(
                request, ui, progress, [&](const FileSearchResult& r) { rows.push_back(r.name); },
                operations_);
        });
        // A future made by std::async waits for its task when it is destroyed, so failing right
        // away would still hang. The blocked reader has to be released first. O_NONBLOCK keeps
        // this open from waiting in turn: without a reader it fails, hence the check of fd.
        if (search.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer lets a reader blocked on the FIFO go, so that the test can end.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            search.wait();
            FAIL() << "the search waited on the FIFO";
        }
        const FileSearchOutcome outcome = search.get();
        EXPECT_EQ(rows, std::vector<std::string>{});
        // Nothing is shown by the search itself; the refusal is only handed back in skipped.
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        ASSERT_EQ(outcome.skipped.size(), 1u);
        EXPECT_EQ(outcome.skipped[0].path + ": " + outcome.skipped[0].reason, path + c.message);
        EXPECT_EQ(outcome.filesNotDone, 1);
        // What was put in place of the file is still there, and no temporary file stands beside
        // it, in replace mode either.
        EXPECT_EQ(FolderState(dir_.Path()),
                  (std::map<std::string, std::string>{{"a.txt", c.state}}));
    }
}

// A row shows the first kHitTextLimit bytes of its line and "..." when the line goes on, whichever
// scanner found it and wherever in the line the text stands; a long line that is not replaced
// is copied as it was.
TEST_F(FileSearchTest, ALongLineIsShownCutAndCopiedWhole) {
    const std::string shown(kHitTextLimit, 'y');
    const std::string longLine = "X" + std::string(300000, 'y');
    struct Case {
        const char* what;
        std::string content;
        std::string find;
        std::vector<std::string> rows;
        std::string replaced;
    };
    const std::vector<Case> cases = {
        {"a line of exactly the limit", shown, "yy", {"f.txt=1:" + shown}, "R\r\n"},
        {"a byte more", shown + "y\r\n", "yy", {"f.txt=1:" + shown + "..."}, "R\r\n"},
        {"the text far into a line longer than a read",
         "a\r\n" + shown + std::string(300000, 'z') + "X\r\n",
         "X",
         {"f.txt=2:" + shown + "..."},
         "a\r\nR\r\n"},
        {"a text of two lines",
         "a\r\n" + shown + "yy\r\nnext\r\n",
         "y\r\nnext",
         {"f.txt=2:" + shown + "..."},
         "a\r\nR\r\n"},
        {"a long line without the text",
         longLine + "\nb\rold\n",
         "old",
         {"f.txt=3:old"},
         longLine + "\r\nb\r\nR\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir_ / "f.txt", c.content);
        FileSearchRequest request = Request(c.find);
        EXPECT_EQ(Run(request), c.rows);
        request.replace = true;
        request.replaceText = "R";
        EXPECT_EQ(Run(request), c.rows);
        EXPECT_EQ(ReadFile(dir_ / "f.txt"), c.replaced);
        EXPECT_EQ(ui_.Texts(), std::vector<std::string>{});
    }
}

// The rows of a file being replaced wait until it is in place; far too many to hold are found
// again in the old file once the new one is there, so none is lost.
TEST_F(FileSearchTest, EveryRowOfAReplacedFileIsReportedHoweverMany) {
    std::string content;
    // Each line is four bytes longer than the limit, so every row is as large as a row can get:
    // kHitTextLimit bytes and the dots.
    for (int i = 0; i < 2500; ++i)
        content += "old " + std::string(kHitTextLimit, 'y') + "\n";
    WriteFile(dir_ / "f.txt", content);
    FileSearchRequest request = Request("old");
    const std::vector<std::string> found = Run(request);
    // Checked before the comparison below, where two equally incomplete lists would pass as equal.
    ASSERT_EQ(found.size(), 2500u);
    request.replace = true;
    request.replaceText = "new";
    // Rows found again after the replacement must match those of the find run in number, order and
    // text, although f.txt itself no longer holds "old" by then.
    EXPECT_EQ(Run(request), found);
    std::string replaced;
    for (int i = 0; i < 2500; ++i)
        replaced += "new\n";
    EXPECT_EQ(ReadFile(dir_ / "f.txt"), replaced);
}

// The form is folder, slash, name, equals sign and line number, without the text of the line.
TEST_F(FileSearchTest, LocationJoinsFolderNameAndLine) {
    EXPECT_EQ((FileSearchResult{"/data", "a.txt", LineNumber(12), "x"}.Location()),
              "/data/a.txt=12");
}

}  // namespace
}  // namespace quodex
