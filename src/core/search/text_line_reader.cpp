#include "search/text_line_reader.h"

#include <unistd.h>

#include <cerrno>

#include "common/file_error.h"
#include "engine/line_break_search.h"

namespace quodex {

std::size_t ReadSome(int fd, char* data, std::size_t size, const std::string& path) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowSystemError(path, errno);
    }
}

TextLineReader::TextLineReader(int fd, std::string path, std::size_t chunkSize)
    : fd_(fd), path_(std::move(path)), buffer_(chunkSize > 0 ? chunkSize : 1) {}

bool TextLineReader::Refill() {
    pos_ = 0;
    end_ = ReadSome(fd_, buffer_.data(), buffer_.size(), path_);
    return end_ > 0;
}

bool TextLineReader::ReadLine(std::string& line) {
    line.clear();
    bool started = false;
    for (;;) {
        if (pos_ == end_ && !Refill())
            return started;
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* const base = buffer_.data();
        const char* const p = base + pos_;
        const char* const e = base + end_;
        const char* const lineBreak = FindLineBreak(p, e);
        line.append(p, static_cast<std::size_t>(lineBreak - p));
        started = true;
        if (lineBreak == e) {
            pos_ = end_;
            continue;
        }
        pos_ = static_cast<std::size_t>(lineBreak + 1 - base);
        skipLf_ = *lineBreak == '\r';
        return true;
    }
}

}  // namespace quodex
