#include "common/output_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace quodex::testing
