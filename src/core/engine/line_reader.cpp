#include "engine/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_error.h"
#include "engine/line_end_skip.h"

namespace quodex {

namespace {
// Large enough for read() to run at memory speed, small enough to stay in the cache while the
// line breaks in it are found.
constexpr std::size_t kBufferSize = 512 * 1024;
}  // namespace

std::optional<std::string> LineReader::Open(const std::string& path, bool crOnly) {
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemErrorText(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return SystemErrorText(path, err);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return SystemErrorText(path, EISDIR);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    path_ = path;
    crOnly_ = crOnly;
    identity_ = FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                             static_cast<std::uint64_t>(st.st_ino), st.st_size,
                             st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (buffer_.size() != kBufferSize) buffer_.resize(kBufferSize);
    pos_ = end_ = 0;
    bufferOffset_ = 0;
    eof_ = false;
    lineStarted_ = false;
    linesRead_ = 0;
    return std::nullopt;
}

void LineReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;
    eof_ = true;
}

void LineReader::SeekToLine(LineCount linesBefore, FileOffset offset) {
    if (::lseek(fd_, offset, SEEK_SET) < 0) ThrowSystemError(path_, errno);
    pos_ = end_ = 0;
    bufferOffset_ = offset;
    eof_ = false;
    lineStarted_ = false;
    linesRead_ = linesBefore;
}

LineCount LineReader::SkipLines(LineCount maxLines) {
    LineCount got = 0;
    DiscardSink discard;
    while (got < maxLines) {
        // In bulk, stopping only right after a line end, and at every checkpoint line so that
        // its offset is noted.
        for (;;) {
            LineCount want = maxLines - got;
            if (checkpoints_) {
                want = std::min(want,
                                Checkpoints::kInterval - linesRead_ % Checkpoints::kInterval);
            }
            std::int64_t found = want;
            const char* base = buffer_.data();
            const char* after = SkipLineEnds(base + pos_, base + end_, crOnly_, &found);
            if (found == 0) break;
            pos_ = static_cast<std::size_t>(after - base);
            linesRead_ += found;
            got += found;
            lineStarted_ = false;
            if (checkpoints_) {
                checkpoints_->Note(linesRead_, bufferOffset_ + static_cast<FileOffset>(pos_));
            }
            if (got >= maxLines) return got;
            if (found < want) break;
        }
        // The last bytes of the buffer, a refill, a very long line or the end of the file:
        // one line the ordinary way.
        LineCount one = Scan(1, discard);
        if (one == 0) break;
        got += one;
    }
    return got;
}

bool LineReader::Refill() {
    if (fd_ < 0) return false;
    if (pos_ > 0) {
        std::size_t keep = end_ - pos_;
        if (keep > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, keep);
        bufferOffset_ += static_cast<FileOffset>(pos_);
        pos_ = 0;
        end_ = keep;
    }
    if (eof_) return false;
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError(path_, errno);
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        return true;
    }
}

}  // namespace quodex
