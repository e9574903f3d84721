/*
 * Splits a file into lines from one reused chunk buffer, so a line may arrive in several pieces.
 * ReadLine takes each piece up to a line end or the buffer's end; pieces collect in head while
 * they fit the hold limit, and pass through Append to Stream once they don't. Buffer position and
 * a pending LF carry over between calls, and offsets count from where the descriptor stood at the
 * first read.
 */
#include "search/text_line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/file_error.h"
#include "lines/line_models.h"
#include "simd/byte_scan.h"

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
    : fd_(fd),
      path_(std::move(path)),
      buffer_(new char[chunkSize > 0 ? chunkSize : 1]),
      size_(chunkSize > 0 ? chunkSize : 1) {}

void TextLineReader::SetLongLineRule(const LongLineRule& rule) {
    rule_ = rule;
}

bool TextLineReader::Refill() {
    // end_ is still the size of the used-up chunk, so it is added before the read overwrites it.
    bufferOffset_ += static_cast<std::int64_t>(end_);
    pos_ = 0;
    end_ = ReadSome(fd_, buffer_.get(), size_, path_);
    return end_ > 0;
}

bool TextLineReader::ReadLine(TextLine& line) {
    line.head.clear();
    line.tail.clear();
    line.cut = false;
    line.holdsNeedle = false;
    line.length = 0;
    bool started = false;
    for (;;) {
        // At the end of the input, a line already begun is returned without its line end; the next
        // call then gives false.
        if (pos_ == end_ && !Refill())
            return started;
        // Checked after the refill, since the LF may be the first byte of a new chunk, and before
        // offset is set, so that the line starts behind it.
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* const base = buffer_.get();
        const char* const p = base + pos_;
        const char* const e = base + end_;
        if (!started)
            line.offset = bufferOffset_ + static_cast<std::int64_t>(pos_);
        const LineCut cut = CutTextLine(p, e);
        const std::size_t n = static_cast<std::size_t>(cut.textEnd - p);
        if (!line.cut && line.head.size() + n <= rule_.holdLimit) {
            line.head.append(p, n);
            line.length += static_cast<std::int64_t>(n);
        } else {
            Append(line, p, n);
        }
        started = true;
        if (cut.textEnd == e) {
            pos_ = end_;
            continue;
        }
        pos_ = static_cast<std::size_t>(cut.next - base);
        skipLf_ = LfMayFollow(cut, e);
        return true;
    }
}

// The part of a line that does not fit in the hold limit.
void TextLineReader::Append(TextLine& line, const char* p, std::size_t n) {
    if (!line.cut) {
        // The line outgrows the limit: what was held streams past like the rest of it.
        line.cut = true;
        std::string held;
        // Stream fills head and counts length anew, so the held bytes move out first and length
        // restarts at zero.
        held.swap(line.head);
        line.length = 0;
        Stream(line, held.data(), held.size());
    }
    Stream(line, p, n);
}

void TextLineReader::Stream(TextLine& line, const char* p, std::size_t n) {
    if (n == 0)
        return;
    if (line.head.size() < rule_.headSize)
        line.head.append(p, std::min(n, rule_.headSize - line.head.size()));
    const std::string_view needle = rule_.needle;
    const std::size_t m = needle.size();
    if (m > 0 && !line.holdsNeedle) {
        // Within this piece, or begun in the bytes before it (the tail keeps the last m - 1).
        if (m > 1 && !line.tail.empty()) {
            // With the needle "abcd", a tail "xab" and a piece "cdz" give "xabcdz", which holds
            // it. This must run before the tail is updated below.
            const std::size_t before = std::min(line.tail.size(), m - 1);
            straddle_.assign(line.tail, line.tail.size() - before, before);
            straddle_.append(p, std::min(n, m - 1));
            line.holdsNeedle = straddle_.find(needle) != std::string::npos;
        }
        if (!line.holdsNeedle)
            line.holdsNeedle = FindBytes(p, p + n, needle) != nullptr;
    }
    const std::size_t keep = std::max(rule_.tailSize, m > 0 ? m - 1 : 0);
    if (n >= keep) {
        line.tail.assign(p + n - keep, keep);
    } else {
        line.tail.append(p, n);
        // With keep 3, the tail "ab" and the piece "cd" leave "bcd".
        if (line.tail.size() > keep)
            line.tail.erase(0, line.tail.size() - keep);
    }
    line.length += static_cast<std::int64_t>(n);
}

}  // namespace quodex
