#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quodex {
namespace fs = std::filesystem;

namespace {

Failure SystemFailure(const std::string& path, int error) {
    return Failure{path + ": " + std::strerror(error)};
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The file a path finally names, so that replacing a linked file replaces its target.
std::string ResolveLinks(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    fs::path target = fs::canonical(path, ec);
    return ec ? path : target.string();
}

// Opens a fresh temporary file beside target. A name unique to this process and call keeps
// two writers of the same file from sharing one temporary file.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return SystemFailure(path, errno);
    std::string bytes;
    char buffer[65536];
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
    const std::string target = ResolveLinks(path);

    // New files get the usual mode filtered by the umask; replaced ones keep theirs.
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        // Renaming would bypass the file's own write permission; honour it as a write in
        // place would.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return SystemFailure(path, errno);
        mode = existing.st_mode & 07777;
        keepMode = true;
    }

    std::string tempPath;
    FileDescriptor fd(CreateTemporaryBeside(target, mode, tempPath));
    if (fd.get() < 0)
        return SystemFailure(path, errno);

    auto abandon = [&](int error) {
        ::unlink(tempPath.c_str());
        return SystemFailure(path, error);
    };
    if (!WriteAll(fd.get(), bytes))
        return abandon(errno);
    if (keepMode && ::fchmod(fd.get(), mode) != 0)
        return abandon(errno);
    if (::fsync(fd.get()) != 0)
        return abandon(errno);
    if (fd.Close() != 0)
        return abandon(errno);
    // The folder is not synced: after a power loss the rename may be lost, but either the old
    // or the new file is there whole, and settings files are rewritten key by key.
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        return abandon(errno);
    return Succeeded();
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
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
