/*
 * Moves whole texts between disk and memory and converts between a text and its lines. Reading and
 * writing work on raw bytes; line ends matter only to SplitTextLines and JoinCrLfLines, which
 * callers put after a read or before a write.
 */
#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_error.h"
#include "common/file_replacer.h"
#include "common/input_file.h"
#include "lines/line_models.h"

namespace quodex {
namespace fs = std::filesystem;

namespace {

// The error number comes in by value, so later calls that change errno cannot alter the message.
Failure SystemFailure(const std::string& path, int error) {
    return Failure{SystemErrorText(path, error)};
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after the system had given its
    // number to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, answering the error a delayed write may report at close.
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

}  // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
    Result<int> opened = OpenInputFile(path);
    if (!opened)
        return opened.failure();
    FileDescriptor fd(opened.value());
    std::string bytes;
    char buffer[65536];
    // A read may return less than the buffer holds, so only 0 ends the loop. A read interrupted by
    // a signal is tried again.
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SystemFailure(path, errno);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

Status ReplaceFileContents(const std::string& path, std::string_view bytes) {
    return FileReplacer::Replace(path, [&](OutputWriter& out) { out.Write(bytes); });
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    // Each view points into text; the copy made here lets the result outlive it.
    ForEachLfLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinCrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace quodex
