/*
 * Appends bytes to a file made by Create, from memory through a one-megabyte buffer or from
 * another open file as a range noted now and copied later. Write sends a noted range out before it
 * buffers, and WriteFileRange sends the buffer out before it notes a new range, so the file keeps
 * the order of the calls. A file to be kept must end with Close, since the destructor drops
 * whatever is still pending.
 */
#include "common/output_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "common/file_error.h"
#include "common/input_file.h"

namespace quodex {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

OutputWriter::~OutputWriter() {
    Abandon();
}

void OutputWriter::Create(const std::string& path) {
    Abandon();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        ThrowSystemError(path, errno);
    fd_ = fd;
    path_ = path;
    // The buffer outlives Close and Abandon, so a writer used for several files allocates it once.
    if (capacity_ != kBufferSize) {
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
        capacity_ = kBufferSize;
    }
    used_ = 0;
}

std::string OutputWriter::CreateFirstFree(const std::function<std::string(long)>& nameFor) {
    for (long k = 0;; ++k) {
        std::string name = nameFor(k);
        try {
            Create(name);
            return name;
        } catch (const FileError& e) {
            // Stopping at LONG_MAX keeps ++k from overflowing.
            if (e.Code() != EEXIST || k == LONG_MAX)
                throw;
        }
    }
}

void OutputWriter::Write(const char* data, std::size_t size) {
    FlushRange();
    if (used_ + size <= capacity_) {
        std::memcpy(buffer_.get() + used_, data, size);
        used_ += size;
        return;
    }
    // With 600000 bytes buffered, 500000 more exceed 1048576: the buffer is flushed and they are
    // buffered, being under half of it; 600000 more would go straight to the file.
    Flush();
    if (size >= capacity_ / 2) {
        WriteAll(data, size);
    } else {
        std::memcpy(buffer_.get(), data, size);
        used_ = size;
    }
}

void OutputWriter::WriteFileRange(int fd, std::int64_t offset, std::size_t size,
                                  const std::string* sourcePath) {
    if (size == 0)
        return;
    // A range of 50 bytes at 100 is extended by one at 150 of the same descriptor; the first
    // range's path then stands for both.
    if (rangeFd_ == fd && rangeOffset_ + static_cast<std::int64_t>(rangeSize_) == offset) {
        rangeSize_ += size;
        return;
    }
    Flush();
    rangeFd_ = fd;
    rangeOffset_ = offset;
    rangeSize_ = size;
    rangePath_ = sourcePath;
}

void OutputWriter::FlushRange() {
    if (rangeSize_ == 0)
        return;
    const int fd = rangeFd_;
    loff_t offset = rangeOffset_;
    std::size_t left = rangeSize_;
    // Forgotten before the copy, so that a throw cannot leave the range to be appended again.
    rangeFd_ = -1;
    rangeSize_ = 0;
    while (left > 0) {
        // The call advances offset itself, and the null makes it write at the output's own
        // position, so the loop below can resume after a partial copy.
        ssize_t n = ::copy_file_range(fd, &offset, fd_, nullptr, left, 0);
        if (n > 0) {
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Not possible between these files, or a failure on either side: the copy through the
        // buffer goes on from here and tells a failing read from a failing write.
        break;
    }
    const std::string& source = rangePath_ ? *rangePath_ : path_;
    while (left > 0) {
        std::size_t chunk = std::min(left, capacity_);
        ssize_t n = ::pread(fd, buffer_.get(), chunk, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowSystemError(source, errno);
        if (n == 0)
            throw FileError(source + kFileShrankText);
        WriteAll(buffer_.get(), static_cast<std::size_t>(n));
        offset += n;
        left -= static_cast<std::size_t>(n);
    }
}

void OutputWriter::FlushBuffer() {
    if (used_ == 0)
        return;
    std::size_t n = used_;
    used_ = 0;
    WriteAll(buffer_.get(), n);
}

void OutputWriter::Flush() {
    // Only one of the two holds anything: each empties the other before it takes bytes.
    FlushBuffer();
    FlushRange();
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
    // Cleared before the close, so that a later Abandon cannot close a number that may by then
    // belong to another file.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowSystemError(path_, errno);
}

void OutputWriter::Abandon() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    used_ = 0;
    rangeSize_ = 0;
    rangeFd_ = -1;
}

}  // namespace quodex
