/*
 * Exercises ReplaceFileContents, SplitTextLines and JoinCrLfLines. The replacement tests check
 * that a target ends up either wholly new or untouched, and count the folder's entries to catch a
 * leftover temporary file. The line tests fix how text is cut into lines and put together again.
 */
#include "app/text_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "faults/fault_injection.h"
#include "temp_dir.h"

namespace quodex {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// Counts direct entries only; a symlink counts as one, and files in subfolders are not seen.
std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplaceFileContents, ReplacesWholeKeepingModeAndLinks) {
    testing::TempDir dir;
    const std::string target = dir / "data.txt";
    WriteFile(target, "old content that is longer");
    // Read and write for the owner and read for the group, so a replacement that drops the old
    // mode can be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, dir / "link.txt");

    // Writing through the link must change the file it points to; replacing the link itself would
    // leave data.txt old.
    ASSERT_TRUE(ReplaceFileContents(dir / "link.txt", "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The two entries are data.txt and link.txt.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);  // no temporary file left behind
}

TEST(ReplaceFileContents, RefusalNamesThePathAndLeavesNoTrace) {
    testing::TempDir dir;
    const std::string blocked = dir / "blocked";
    fs::create_directory(blocked);
    WriteFile(blocked + "/inside", "x");

    // The target is a folder, which cannot be replaced by a file, so the call reports an error and
    // the content stays.
    auto written = ReplaceFileContents(blocked, "new");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(blocked), std::string::npos);
    EXPECT_EQ(ReadFile(blocked + "/inside"), "x");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A failed write names the file the user asked for, never the file the program writes beside
// it, and leaves neither that file nor a changed target behind.
TEST(ReplaceFileContents, AWriteFailureNamesTheTargetAndLeavesNoTrace) {
    if (!testing::ScopedFault::Available())
        GTEST_SKIP() << "runs with the preloaded fault library (ctest)";
    testing::TempDir dir;
    const std::string target = dir / "out.txt";
    WriteFile(target, "old");
    for (const char* error : {"ENOSPC", "EFBIG", "EIO"}) {
        // The pattern matches the temporary file beside the target, not out.txt itself, so the
        // failure strikes before the target is replaced.
        testing::ScopedFault fault(std::string("write:.out.txt.quodex-*:2:") + error);
        auto written = ReplaceFileContents(target, "new content");
        ASSERT_FALSE(written);
        // rfind with start 0 can match only at the beginning, so the message must open with the
        // target's path.
        EXPECT_EQ(written.error().rfind(target + ": ", 0), 0u) << written.error();
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    }
}

TEST(SplitTextLines, AcceptsBothLineEndsAndNoFinalEmptyLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitTextLines(""), Lines{});
    EXPECT_EQ(SplitTextLines("a"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\r\n"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\n\r\nb\n"), (Lines{"a", "", "b"}));
    // A CR without LF is ordinary text and does not split the line.
    EXPECT_EQ(SplitTextLines("a\rb"), Lines{"a\rb"});
    // Joining ends every line with CR LF, so the final "b" gets one as well.
    EXPECT_EQ(JoinCrLfLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace
}  // namespace quodex
