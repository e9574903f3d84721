/*
 * Tells whether a path still leads to the file that was opened, by comparing stat identities and,
 * for a larger file, the bytes that stood at its old end. ReadFileTail captures those bytes while
 * the identity still matches, and CheckFileChange needs that same identity and tail later.
 */
#include "engine/file_change.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quodex {

namespace {

// The bytes [offset, offset + size) of path, short when the file is.
std::string ReadAt(const std::string& path, FileOffset offset, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string bytes(size, '\0');
    // All or nothing: a partial read gives an empty string, never the bytes that did arrive.
    const bool whole = ReadBytesAt(fd, offset, bytes);
    ::close(fd);
    return whole ? bytes : std::string();
}

}  // namespace

bool ReadBytesAt(int fd, FileOffset offset, std::string& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got,
                                  static_cast<off_t>(offset + static_cast<FileOffset>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file, so a file that is too short ends the loop.
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentityOf(st);
}

FileTail ReadFileTail(const std::string& path, const FileIdentity& opened, std::size_t most) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !(FileIdentityOf(st) == opened))
        return {};
    FileTail tail;
    const auto size = static_cast<FileOffset>(most);
    // With most at 4096, a size of 10000 gives offset 5904, and a size of 1000 gives offset 0 and
    // 1000 bytes.
    tail.offset = opened.size > size ? opened.size - size : 0;
    tail.bytes = ReadAt(path, tail.offset, static_cast<std::size_t>(opened.size - tail.offset));
    return tail;
}

FileChange CheckFileChange(const std::string& path, const FileIdentity& opened,
                           const FileTail& tail) {
    struct stat st {};
    // Other errors, such as a denied permission, do not show that the file went, so they count as
    // no change.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileChange::Gone : FileChange::None;
    const FileIdentity now = FileIdentityOf(st);
    if (now == opened)
        return FileChange::None;
    const bool sameFile = now.device == opened.device && now.inode == opened.inode;
    // The tail must reach exactly to the old end; otherwise an empty tail would equal the empty
    // string of a failed read.
    if (sameFile && now.size > opened.size &&
        tail.offset + static_cast<FileOffset>(tail.bytes.size()) == opened.size &&
        ReadAt(path, tail.offset, tail.bytes.size()) == tail.bytes)
        return FileChange::Grew;
    return FileChange::Changed;
}

}  // namespace quodex
