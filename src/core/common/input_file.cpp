/*
 * Opens the path first and judges the open descriptor afterwards, so the checks and the later
 * reads concern the same file even if the path is renamed meanwhile.
 */
#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_error.h"

namespace quodex {

Result<int> OpenInputFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failure{SystemErrorText(path, errno)};
    struct stat st {};
    // Stays empty while the file is acceptable; its text is made before ::close, which may change
    // errno.
    std::string refusal;
    if (::fstat(fd, &st) != 0)
        refusal = SystemErrorText(path, errno);
    else if (S_ISDIR(st.st_mode))
        refusal = SystemErrorText(path, EISDIR);
    else if (!S_ISREG(st.st_mode))
        refusal = path + kNotRegularFileText;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = SystemErrorText(path, errno);
    if (!refusal.empty()) {
        ::close(fd);
        return Failure{refusal};
    }
    return fd;
}

}  // namespace quodex
