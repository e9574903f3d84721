// A find run whose files are searched on several threads tells exactly what a run on one thread
// tells, in the same order: rows, passed-by entries, a read failure that ends the walk, and a
// Cancel.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/progress_throttle.h"
#include "faults/fault_injection.h"
#include "scripted_interaction.h"
#include "search/file_search.h"
#include "search/line_window_scan.h"
#include "temp_dir.h"
#include "without_file_override.h"

namespace quodex {
namespace {

using testing::ScopedFault;
using testing::ScriptedInteraction;
using testing::TempDir;
using testing::WriteFile;

// Everything a run tells, in the order told.
struct Told {
    std::vector<std::string> rows;  // "path=line:text"
    std::vector<std::string> skipped;
    std::vector<std::string> messages;
    long long filesNotDone = 0;
    bool failed = false;
    bool cancelled = false;
    bool operator==(const Told&) const = default;
};

Told Search(const std::string& folder, const std::string& find, unsigned threads, int cancelAt) {
    ScriptedInteraction ui;
    ui.CancelAtProgress(cancelAt);
    ProgressThrottle progress(ui);
    FileSearchRequest request;
    request.findText = find;
    request.folder = folder;
    request.includeSubfolders = true;
    request.scanThreads = threads;
    SearchFileOperations operations;
    Told told;
    const FileSearchOutcome outcome = RunFileSearch(
        request, ui, progress,
        [&](const FileSearchResult& r) { told.rows.push_back(r.Location() + ":" + r.text); },
        operations);
    for (const SkippedEntry& entry : outcome.skipped)
        told.skipped.push_back(entry.path + "|" + entry.reason);
    told.messages = ui.Texts();
    told.filesNotDone = outcome.filesNotDone;
    told.failed = outcome.failed;
    told.cancelled = outcome.cancelled;
    return told;
}

TEST(FileSearchThreadsTest, RowsComeInTheWalksOrderAsOnOneThread) {
    if (!ScopedFault::Available())
        GTEST_SKIP() << "the fault library is not preloaded";
    TempDir dir;
    std::string folder = dir.Path();
    TrimSearchFolder(folder);
    // Files of every kind of outcome, spread over folders so that the walk meets them mixed.
    for (int k = 0; k < 120; ++k) {
        const std::string sub = dir / ("s" + std::to_string(k % 4));
        std::filesystem::create_directories(sub);
        std::string content;
        for (int line = 0; line < (k % 7) * 9; ++line)
            content += line % 3 == 0 ? "a " + std::to_string(k) + " hit\r\nnext\n" : "other\n";
        WriteFile(sub + "/f" + std::to_string(k) + ".txt", content);
    }
    // More places than a file searched ahead may hold.
    std::string many;
    for (int line = 0; line < 1000; ++line)
        many += "hit " + std::string(kHitTextLimit, 'y') + "\n";
    WriteFile(dir / "s2/many.txt", many);
    // A file that cannot be opened, met just before a folder that cannot be listed: the walk
    // lists them in the order met, whichever of the two the system lists first.
    for (int k = 0; k < 6; ++k) {
        const std::string pair = dir / ("p" + std::to_string(k));
        std::filesystem::create_directories(pair);
        for (int step = 0; step < 2; ++step) {
            if ((step + k) % 2 == 0) {
                WriteFile(pair + "/closed.txt", "hit\n");
                ASSERT_EQ(::chmod((pair + "/closed.txt").c_str(), 0), 0);
            } else {
                std::filesystem::create_directory(pair + "/locked");
                ASSERT_EQ(::chmod((pair + "/locked").c_str(), 0), 0);
            }
        }
    }

    testing::WithoutFileOverride unprivileged;
    if (!unprivileged.Active())
        GTEST_SKIP() << "root's right to read every file cannot be given up here";
    for (const std::string find : {"hit", "hit\nnext"}) {
        SCOPED_TRACE(find);
        const Told alone = Search(folder, find, 1, -1);
        ASSERT_GT(alone.rows.size(), 100u);
        EXPECT_EQ(alone.skipped.size(), 12u);
        EXPECT_EQ(Search(folder, find, 4, -1), alone);

        // A read failure in a file met halfway ends the walk there, after the rows before it.
        std::vector<std::string> paths;  // of the files with rows, in the walk's order
        for (const std::string& row : alone.rows) {
            const std::string path = row.substr(0, row.find('='));
            if (paths.empty() || paths.back() != path)
                paths.push_back(path);
        }
        const std::string& halfPath = paths[paths.size() / 2];
        const std::string half = halfPath.substr(halfPath.rfind('/') + 1);
        {
            ScopedFault fault("read:" + half + ":20:EIO");
            const Told failing = Search(folder, find, 1, -1);
            EXPECT_TRUE(failing.failed);
            ASSERT_EQ(failing.messages.size(), 1u);
            EXPECT_NE(failing.messages[0].find(half + ": Input/output error"), std::string::npos);
            EXPECT_LT(failing.rows.size(), alone.rows.size());
            EXPECT_EQ(Search(folder, find, 4, -1), failing);
        }

        // A Cancel halfway: the files passed before it are told, no other.
        const Told cancelled = Search(folder, find, 1, 70);
        EXPECT_TRUE(cancelled.cancelled);
        EXPECT_LT(cancelled.rows.size(), alone.rows.size());
        EXPECT_EQ(Search(folder, find, 4, 70), cancelled);
    }
}

}  // namespace
}  // namespace quodex
