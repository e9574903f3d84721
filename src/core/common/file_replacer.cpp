#include "common/file_replacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/file_error.h"

namespace quodex {

namespace {

std::string ResolveTarget(const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved))
            return resolved;
    }
    return target;
}

// The mode the replaced file keeps: the target's, or what a new file gets. A rename would
// bypass the target's own write permission, so a target that may not be written is refused.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            ThrowSystemError(target, errno);
        }
        return st.st_mode & 07777;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string SiblingName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::string::size_type slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".quodex-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

void SyncAndChmod(const std::string& path, mode_t mode) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(path, errno);
    bool ok = ::fchmod(fd, mode) == 0 && ::fdatasync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok)
        ThrowSystemError(path, err);
}

void RenameOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowSystemError(to, errno);
}

void CopyFile(const std::string& source, OutputWriter& out) {
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(source, errno);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            ThrowSystemError(source, err);
        }
        if (n == 0)
            break;
        try {
            out.Write(buffer.data(), static_cast<std::size_t>(n));
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    ::close(fd);
}

}  // namespace

void FileReplacer::Replace(const std::string& target,
                           const std::function<void(OutputWriter&)>& write) {
    std::string real = ResolveTarget(target);
    mode_t mode = ModeFor(real);
    std::string temp = SiblingName(real);
    OutputWriter out;
    try {
        out.Create(temp);
        write(out);
        out.Close();
        SyncAndChmod(temp, mode);
        RenameOver(temp, real);
    } catch (...) {
        out.Abandon();
        ::unlink(temp.c_str());
        throw;
    }
}

void FileReplacer::MoveInto(const std::string& source, const std::string& target) {
    std::string real = ResolveTarget(target);
    mode_t mode = ModeFor(real);
    SyncAndChmod(source, mode);
    if (::rename(source.c_str(), real.c_str()) == 0)
        return;
    if (errno != EXDEV)
        ThrowSystemError(real, errno);
    Replace(real, [&](OutputWriter& out) { CopyFile(source, out); });
    ::unlink(source.c_str());
}

}  // namespace quodex
