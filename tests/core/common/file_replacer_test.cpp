/*
 * Checks how FileReplacer puts new content in place of a file, either from a callback that writes
 * it or by moving a finished file. On success the target keeps its mode and a symlink stays a
 * link; on failure the old content stays. The tests also count directory entries or look for the
 * source, to show that nothing is left over.
 */
#include "common/file_replacer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/file_error.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

mode_t ModeOf(const std::string& path) {
    // Zeroed first, so a failed stat gives mode 0 and the comparison fails instead of reading
    // garbage.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Keeps the permission, set-id and sticky bits and drops the file type.
    return st.st_mode & 07777;
}

TEST(FileReplacer, ReplacesThroughASymlinkAndKeepsTheMode) {
    TempDir dir;
    WriteFile(dir / "real.txt", "old");
    ::chmod((dir / "real.txt").c_str(), 0604);
    ::symlink((dir / "real.txt").c_str(), (dir / "link.txt").c_str());

    ASSERT_TRUE(
        FileReplacer::Replace(dir / "link.txt", [](OutputWriter& out) { out.Write("new"); }));
    EXPECT_EQ(ReadFile(dir / "real.txt"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ModeOf(dir / "real.txt"), 0604u);
    // Nothing is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(FileReplacer, FailedWriteLeavesTheTargetAndNoLeftovers) {
    TempDir dir;
    WriteFile(dir / "t.txt", "keep me");
    // The exception thrown while writing does not reach the caller; its text comes back as the
    // error of the Status.
    Status failed =
        FileReplacer::Replace(dir / "t.txt", [](OutputWriter&) { throw FileError("disk full"); });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "disk full");
    EXPECT_EQ(ReadFile(dir / "t.txt"), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The temp folder may sit on another file system than the document: the output is then copied
// beside the target and renamed, and removed afterwards.
TEST(FileReplacer, MovesAcrossFileSystems) {
    TempDir dir;
    struct stat shm {
    }, here{};
    // The copying path is used only between different devices, so the test is skipped when both
    // folders share one or /dev/shm is not writable.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.Path().c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    }
    // The process id keeps test runs at the same time from using one another's file.
    std::string source = "/dev/shm/quodex-move-" + std::to_string(::getpid());
    WriteFile(source, "moved");
    WriteFile(dir / "t.txt", "old");
    ::chmod((dir / "t.txt").c_str(), 0640);
    ASSERT_TRUE(FileReplacer::MoveInto(source, dir / "t.txt"));
    EXPECT_EQ(ReadFile(dir / "t.txt"), "moved");
    EXPECT_EQ(ModeOf(dir / "t.txt"), 0640u);
    EXPECT_FALSE(FileExists(source));
}

TEST(FileReplacer, NewTargetGetsTheUsualModeAndAMissingFolderFails) {
    TempDir dir;
    WriteFile(dir / "src", "x");
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(FileReplacer::MoveInto(dir / "src", dir / "new.txt"));
    // A new file has no old mode to keep, so the mask decides: 022 would give 0644.
    EXPECT_EQ(ModeOf(dir / "new.txt"), 0666u & ~mask);

    // The first move consumed src, so it is written again.
    WriteFile(dir / "src", "x");
    Status failed = FileReplacer::MoveInto(dir / "src", dir / "none/t.txt");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), SystemErrorText(dir / "none/t.txt", ENOENT));
    // A failed move leaves the source where it was, so its content is not lost.
    EXPECT_EQ(ReadFile(dir / "src"), "x");
}

}  // namespace
}  // namespace quodex::testing
