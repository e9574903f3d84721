/*
 * Wraps a few POSIX calls that make or remove one file or folder, turning errno into the failure
 * text at once. The two creating functions pass the typed name through CheckEntryName before
 * joining it to the folder; the two removing ones take a whole path as given.
 */
#include "repository/explorer_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/path_names.h"
#include "common/file_error.h"
#include "repository/code_repository.h"

namespace quodex {

Result<std::string> CreateNewFile(const std::string& folder, const std::string& name) {
    if (Status checked = CheckEntryName(name); !checked.ok())
        return checked.failure();
    const std::string path = JoinPath(folder, name);
    // O_EXCL makes the test for an existing entry and the creation one step, so a file that
    // appears in between is refused, not opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failure{SystemErrorText(path, errno)};
    ::close(fd);
    return path;
}

Result<std::string> CreateNewFolder(const std::string& folder, const std::string& name) {
    if (Status checked = CheckEntryName(name); !checked.ok())
        return checked.failure();
    const std::string path = JoinPath(folder, name);
    if (::mkdir(path.c_str(), 0777) != 0)
        return Failure{SystemErrorText(path, errno)};
    return path;
}

Status RemoveEmptyFolder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0)
        return Failure{SystemErrorText(path, errno)};
    return Succeeded();
}

Status DeleteFileEntry(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        return Failure{SystemErrorText(path, errno)};
    return Succeeded();
}

}  // namespace quodex
