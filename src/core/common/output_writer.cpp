#include "common/output_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_error.h"

namespace quodex {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

OutputWriter::~OutputWriter() {
    Abandon();
}

void OutputWriter::Create(const std::string& path) {
    Abandon();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        ThrowSystemError(path, errno);
    fd_ = fd;
    path_ = path;
    if (buffer_.size() != kBufferSize)
        buffer_.resize(kBufferSize);
    used_ = 0;
}

void OutputWriter::Write(const char* data, std::size_t size) {
    if (used_ + size <= buffer_.size()) {
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
        return;
    }
    Flush();
    if (size >= buffer_.size() / 2) {
        WriteAll(data, size);
    } else {
        std::memcpy(buffer_.data(), data, size);
        used_ = size;
    }
}

void OutputWriter::Flush() {
    if (used_ == 0)
        return;
    std::size_t n = used_;
    used_ = 0;
    WriteAll(buffer_.data(), n);
}

void OutputWriter::WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError(path_, errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputWriter::Close() {
    if (fd_ < 0)
        return;
    try {
        Flush();
    } catch (...) {
        Abandon();
        throw;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowSystemError(path_, errno);
}

void OutputWriter::Abandon() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    used_ = 0;
}

}  // namespace quodex
