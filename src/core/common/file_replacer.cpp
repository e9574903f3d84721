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

// What the replaced file keeps of the one it replaces.
struct TargetFacts {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 1;
};

// The target's mode, owner and links, or what a new file gets. A rename would bypass the
// target's own write permission, so a target that may not be written is refused.
TargetFacts FactsOf(const std::string& target) {
    TargetFacts facts;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            ThrowSystemError(target, EISDIR);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowSystemError(target, errno);
        facts.exists = true;
        facts.mode = st.st_mode & 07777;
        facts.owner = st.st_uid;
        facts.group = st.st_gid;
        facts.links = st.st_nlink;
        return facts;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    facts.mode = 0666 & ~mask;
    return facts;
}

std::string SiblingName(const std::string& target, long k) {
    static std::atomic<unsigned> counter{0};
    std::string::size_type slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string sibling = folder + "." + name + ".quodex-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++);
    return k == 0 ? sibling : sibling + "-" + std::to_string(k);
}

// Gives the finished file path the target's owner (where the system allows it) and mode, and
// flushes it to disk.
void SyncAndKeepFacts(const std::string& path, const TargetFacts& facts) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(path, errno);
    if (facts.exists) {
        // Only a privileged saver may give a file away; anyone may keep a group they are in.
        // Both are attempts: the content matters more than who owns it.
        if (::fchown(fd, facts.owner, facts.group) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), facts.group);
    }
    bool ok = ::fchmod(fd, facts.mode) == 0 && ::fdatasync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok)
        ThrowSystemError(path, err);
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

// A file with other hard links is rewritten in place, so that every name keeps seeing it; a
// rename would split the names. Only a complete, flushed source is copied, so that whatever
// fails, the content is still whole in source.
void CopyInPlace(const std::string& source, const std::string& target) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        ThrowSystemError(source, errno);
    int out = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (out < 0) {
        int err = errno;
        ::close(in);
        ThrowSystemError(target, err);
    }
    std::vector<char> buffer(1 << 20);
    int err = 0;
    off_t written = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < n && err == 0;) {
            ssize_t w =
                ::pwrite(out, buffer.data() + done, static_cast<std::size_t>(n - done), written);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                err = errno;
            else
                done += w, written += w;
        }
        if (err != 0)
            break;
    }
    if (err == 0 && (::ftruncate(out, written) != 0 || ::fdatasync(out) != 0))
        err = errno;
    ::close(in);
    if (::close(out) != 0 && err == 0 && errno != EINTR)
        err = errno;
    if (err != 0)
        ThrowSystemError(target, err);
}

}  // namespace

Status FileReplacer::Replace(const std::string& target,
                             const std::function<void(OutputWriter&)>& write) {
    try {
        ReplaceOrThrow(target, write);
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    return Succeeded();
}

Status FileReplacer::MoveInto(const std::string& source, const std::string& target) {
    try {
        MoveIntoOrThrow(source, target);
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    return Succeeded();
}

void FileReplacer::ReplaceOrThrow(const std::string& target,
                                  const std::function<void(OutputWriter&)>& write) {
    std::string real = ResolveTarget(target);
    const TargetFacts facts = FactsOf(real);
    OutputWriter out;
    std::string temp;
    try {
        temp = out.CreateFirstFree([&](long k) { return SiblingName(real, k); });
        write(out);
        out.Close();
        SyncAndKeepFacts(temp, facts);
    } catch (const FileError& e) {
        out.Abandon();
        if (!temp.empty())
            ::unlink(temp.c_str());
        // The file beside the target is the program's own business: the user hears of the
        // file they asked for.
        if (e.Code() != 0)
            ThrowSystemError(target, e.Code());
        throw;
    } catch (...) {
        out.Abandon();
        if (!temp.empty())
            ::unlink(temp.c_str());
        throw;
    }
    if (facts.links > 1) {
        try {
            CopyInPlace(temp, real);
        } catch (const FileError& e) {
            throw FileError(std::string(e.what()) + kNewContentKeptText + temp, e.Code());
        }
        ::unlink(temp.c_str());
        return;
    }
    if (::rename(temp.c_str(), real.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        ThrowSystemError(target, err);
    }
}

void FileReplacer::MoveIntoOrThrow(const std::string& source, const std::string& target) {
    std::string real = ResolveTarget(target);
    const TargetFacts facts = FactsOf(real);
    SyncAndKeepFacts(source, facts);
    if (facts.links > 1) {
        CopyInPlace(source, real);
        ::unlink(source.c_str());
        return;
    }
    if (::rename(source.c_str(), real.c_str()) == 0)
        return;
    if (errno != EXDEV)
        ThrowSystemError(real, errno);
    ReplaceOrThrow(real, [&](OutputWriter& out) { CopyFile(source, out); });
    ::unlink(source.c_str());
}

}  // namespace quodex
