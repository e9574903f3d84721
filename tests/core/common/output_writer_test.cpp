#include "common/output_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_error.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Ranges of another file and buffered bytes come out in the order they were given, also when
// the kernel cannot copy between the two files (another file system) and they go through the
// buffer instead.
TEST(OutputWriter, FileRangesAndBytesKeepTheirOrder) {
    TempDir dir;
    std::vector<std::string> sources = {dir / "source.txt"};
    struct stat shm {
    }, here{};
    if (::stat("/dev/shm", &shm) == 0 && ::stat(dir.Path().c_str(), &here) == 0 &&
        shm.st_dev != here.st_dev && ::access("/dev/shm", W_OK) == 0) {
        sources.push_back("/dev/shm/quodex-range-" + std::to_string(::getpid()));
    }
    std::string big(3 * 1024 * 1024 + 17, 'b');
    for (const std::string& source : sources) {
        WriteFile(source, "0123456789" + big);
        int fd = ::open(source.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ::unlink((dir / "out.txt").c_str());
        OutputWriter out;
        out.Create(dir / "out.txt");
        out.Write("<", 1);
        out.WriteFileRange(fd, 2, 3);
        out.WriteFileRange(fd, 5, 2);  // joins the range before it
        out.Write(">", 1);
        out.WriteFileRange(fd, 0, 1);
        out.WriteFileRange(fd, 10, big.size());
        out.Close();
        ::close(fd);
        EXPECT_EQ(ReadFile(dir / "out.txt"), "<23456>0" + big) << source;
        if (source.rfind("/dev/shm/", 0) == 0)
            ::unlink(source.c_str());
    }
}

// Every file the program writes starts as a new file of its own: a name already taken, by a
// user's file or by a planted link, is never opened, so neither is truncated or written through.
TEST(OutputWriter, CreatesOnlyNewFilesAndTakesTheFirstFreeName) {
    TempDir dir;
    WriteFile(dir / "outside.txt", "not yours");
    WriteFile(dir / "~a.txt", "user's own");
    ASSERT_EQ(::symlink((dir / "outside.txt").c_str(), (dir / "~0a.txt").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "missing.txt").c_str(), (dir / "~1a.txt").c_str()), 0);

    OutputWriter out;
    EXPECT_THROW(out.Create(dir / "~a.txt"), FileError);
    EXPECT_THROW(out.Create(dir / "~0a.txt"), FileError);
    EXPECT_THROW(out.Create(dir / "~1a.txt"), FileError);  // a dangling link is no way in either
    const std::string taken = out.CreateFirstFree([&](long k) {
        return k == 0 ? dir / "~a.txt" : dir / ("~" + std::to_string(k - 1) + "a.txt");
    });
    EXPECT_EQ(taken, dir / "~2a.txt");
    out.Write("new", 3);
    out.Close();

    EXPECT_EQ(ReadFile(dir / "~a.txt"), "user's own");
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "not yours");
    EXPECT_FALSE(FileExists(dir / "missing.txt"));
    EXPECT_EQ(ReadFile(taken), "new");
}

}  // namespace
}  // namespace quodex::testing
