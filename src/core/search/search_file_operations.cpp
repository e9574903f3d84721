/*
 * Puts files in place by rename, so that a replaced name leads either to the old file or to the
 * complete new one. CopyFile first builds the copy under a temporary name beside the target, while
 * MoveInto starts from a file that is already complete; both call SyncAndChmod before renaming.
 * Rename is for names that must still be free. A FileError thrown on the way leaves as a Failure.
 */
#include "search/search_file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "common/file_error.h"
#include "common/input_file.h"
#include "common/output_writer.h"
#include "search/file_search.h"

namespace quodex {

namespace {

// Closes fd when the scope ends, also on a throw. Make it only after the open has succeeded.
struct DescriptorGuard {
    int fd;
    ~DescriptorGuard() { ::close(fd); }
};

// The copy is on disk, with the mode it is to have, before its name replaces another.
void SyncAndChmod(const std::string& path, mode_t mode) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so the mode of the file behind it is not
    // changed. A read-only descriptor is enough for both calls below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(path, errno);
    DescriptorGuard guard{fd};
    if (::fchmod(fd, mode) != 0 || ::fdatasync(fd) != 0)
        ThrowSystemError(path, errno);
}

// target's folder (with its separator) and name.
std::pair<std::string, std::string> SplitPath(const std::string& target) {
    const std::string::size_type slash = target.rfind('/');
    // "/a/b" gives "/a/" and "b"; a bare name gives an empty folder, so names built from it stay
    // relative.
    if (slash == std::string::npos)
        return {std::string(), target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

}  // namespace

std::string VariantName(std::string_view prefix, std::string_view name, long k) {
    std::string variant(prefix);
    if (k > 0)
        variant += std::to_string(k - 1);
    variant += name;
    return variant;
}

Status SearchFileOperations::CopyFile(const std::string& source, const std::string& target) {
    Result<int> in = OpenInputFile(source);
    if (!in)
        return Failure{in.error()};
    DescriptorGuard guard{in.value()};
    struct stat st {};
    if (::fstat(in.value(), &st) != 0)
        return Failure{SystemErrorText(source, errno)};
    const auto [folder, name] = SplitPath(target);
    OutputWriter out;
    std::string temp;
    try {
        temp = out.CreateFirstFree(
            [&](long k) { return folder + VariantName(kTempFilePrefix, name, k); });
        out.WriteFileRange(in.value(), 0, static_cast<std::size_t>(st.st_size), &source);
        out.Close();
        // The mask keeps the permission, set-ID and sticky bits and drops the file type.
        SyncAndChmod(temp, st.st_mode & 07777);
        if (std::rename(temp.c_str(), target.c_str()) != 0)
            ThrowSystemError(target, errno);
    } catch (const FileError& e) {
        out.Abandon();
        // temp is still empty if no file could be created, and then there is nothing to remove.
        if (!temp.empty())
            ::unlink(temp.c_str());
        return Failure{e.what()};
    }
    return Succeeded();
}

Status SearchFileOperations::MoveInto(const std::string& source, const std::string& target) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link is refused below as not regular. A missing
    // target fails here.
    if (::lstat(target.c_str(), &st) != 0)
        return Failure{SystemErrorText(target, errno)};
    if (!S_ISREG(st.st_mode))
        return Failure{target + kNotRegularFileText};
    try {
        SyncAndChmod(source, st.st_mode & 07777);
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    if (std::rename(source.c_str(), target.c_str()) != 0)
        return Failure{SystemErrorText(target, errno)};
    return Succeeded();
}

Status SearchFileOperations::Rename(const std::string& from, const std::string& to) {
    // The flag makes the check and the rename one step, so no other process can create the name in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Succeeded();
    if (errno != EINVAL && errno != ENOSYS)
        return Failure{SystemErrorText(to, errno)};
    // The file system cannot be told not to replace in a rename; a second name made by link()
    // never replaces anything either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return Failure{SystemErrorText(to, errno)};
    if (::unlink(from.c_str()) != 0) {
        // The second unlink may change errno, so the first error is saved. Taking the new name
        // away again leaves the file under from alone.
        const int error = errno;
        ::unlink(to.c_str());
        return Failure{SystemErrorText(from, error)};
    }
    return Succeeded();
}

}  // namespace quodex
