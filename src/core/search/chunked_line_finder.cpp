#include "search/chunked_line_finder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/file_error.h"
#include "lines/line_models.h"
#include "search/text_line_reader.h"
#include "simd/byte_scan.h"

namespace quodex {

namespace {

class ChunkedFinder {
  public:
    ChunkedFinder(int fd, const std::string& path, std::string_view needle, bool atLineEnd,
                  const LineHit& onHit, std::size_t chunkSize)
        : fd_(fd),
          path_(path),
          needle_(needle),
          atLineEnd_(atLineEnd),
          onHit_(onHit),
          chunk_(std::max<std::size_t>(chunkSize, 1)),
          buffer_(Scratch(chunk_ + needle.size())) {}

    long long Run() {
        const std::size_t m = needle_.size();
        Refill(0);
        for (;;) {
            char* const base = buffer_.data();
            const char* hit = FindBytes(base + searchPos_, base + length_, needle_);
            if (!hit) {
                if (eof_)
                    break;
                // The last m - 1 bytes may begin an occurrence that the next chunk completes.
                const std::size_t keep =
                    length_ >= m - 1 ? std::max(searchPos_, length_ - (m - 1)) : searchPos_;
                Refill(keep);
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(hit - base);
            const std::size_t after = at + m;
            if (atLineEnd_) {
                if (after == length_ && !eof_) {
                    Refill(at);  // whether a line end follows is in the next chunk
                    continue;
                }
                if (after < length_ && !IsLineBreak(base[after])) {
                    searchPos_ = at + 1;
                    continue;
                }
            }
            Report(at, after);
        }
        return found_;
    }

  private:
    // Counts the line ends before pos, so line_ and lineStart_ describe the line holding pos.
    void CountTo(std::size_t pos) {
        if (pos == countPos_)
            return;
        const char* const base = buffer_.data();
        line_ += CountTextBreaks(base + countPos_, base + pos, afterCr_);
        if (const char* lineBreak = FindLastTextBreak(base + countPos_, base + pos))
            lineStart_ = bufferOffset_ + (lineBreak + 1 - base);
        afterCr_ = base[pos - 1] == '\r';
        countPos_ = pos;
    }

    // Drops the bytes before keep and reads the next chunk after the rest.
    void Refill(std::size_t keep) {
        CountTo(keep);
        char* const base = buffer_.data();
        std::memmove(base, base + keep, length_ - keep);
        bufferOffset_ += static_cast<std::int64_t>(keep);
        length_ -= keep;
        searchPos_ = searchPos_ > keep ? searchPos_ - keep : 0;
        countPos_ = 0;
        const std::size_t n = ReadSome(fd_, base + length_, chunk_, path_);
        length_ += n;
        eof_ = n == 0;
    }

    // The line holding the hit at [at, after) is reported by its first kHitTextLimit bytes, and
    // the search goes on at its end: a line is reported once however often it holds the needle.
    // Only those bytes are kept, however long the line.
    void Report(std::size_t at, std::size_t after) {
        CountTo(at);
        text_.clear();
        if (lineStart_ < bufferOffset_) {
            ReadBefore(lineStart_, std::min(bufferOffset_,
                                            lineStart_ + static_cast<std::int64_t>(kHitTextLimit)));
        }
        const char* base = buffer_.data();
        const std::size_t from =
            lineStart_ > bufferOffset_ ? static_cast<std::size_t>(lineStart_ - bufferOffset_) : 0;
        const char* lineEnd = CutTextLine(base + after, base + length_).textEnd;
        AppendToText(base + from, lineEnd);
        while (lineEnd == base + length_ && !eof_) {
            // The line goes on past the chunk: its bytes hold no line end, so nothing is counted.
            bufferOffset_ += static_cast<std::int64_t>(length_);
            length_ = ReadSome(fd_, buffer_.data(), chunk_, path_);
            eof_ = length_ == 0;
            base = buffer_.data();
            lineEnd = CutTextLine(base, base + length_).textEnd;
            AppendToText(base, lineEnd);
        }
        const std::int64_t lineLength = bufferOffset_ + (lineEnd - base) - lineStart_;
        if (lineLength > static_cast<std::int64_t>(kHitTextLimit))
            text_.append(kHitTextCut);
        ++found_;
        onHit_(LineNumber(line_), text_);
        countPos_ = searchPos_ = static_cast<std::size_t>(lineEnd - base);
        afterCr_ = false;
    }

    // Appends what still fits of the shown text of a line; the bytes before p are in text_.
    void AppendToText(const char* p, const char* end) {
        if (text_.size() < kHitTextLimit) {
            text_.append(p,
                         std::min(static_cast<std::size_t>(end - p), kHitTextLimit - text_.size()));
        }
    }

    // The start of a long line, from chunks already dropped, into text_.
    void ReadBefore(std::int64_t from, std::int64_t to) {
        const std::size_t size = static_cast<std::size_t>(to - from);
        text_.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd_, text_.data() + got, size - got,
                                      static_cast<off_t>(from + static_cast<std::int64_t>(got)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ThrowSystemError(path_, n < 0 ? errno : EIO);
            got += static_cast<std::size_t>(n);
        }
    }

    const int fd_;
    const std::string& path_;
    const std::string_view needle_;
    const bool atLineEnd_;
    const LineHit& onHit_;
    const std::size_t chunk_;
    // One buffer for every file a thread searches: fresh memory for each file would be touched
    // page by page, which costs more than searching it. So onHit must not start another search.
    static std::vector<char>& Scratch(std::size_t size) {
        thread_local std::vector<char> buffer;
        if (buffer.size() < size)
            buffer.resize(size);
        return buffer;
    }

    std::vector<char>& buffer_;
    std::size_t length_ = 0;
    std::int64_t bufferOffset_ = 0;  // where buffer_[0] lies in the file
    std::size_t searchPos_ = 0;
    std::size_t countPos_ = 0;    // line ends before it are counted
    std::int64_t line_ = 1;       // the line holding countPos_, from 1
    std::int64_t lineStart_ = 0;  // where that line starts in the file
    bool afterCr_ = false;        // the byte before countPos_ is a CR
    bool eof_ = false;
    std::string text_;
    long long found_ = 0;
};

}  // namespace

long long FindLinesInChunks(int fd, const std::string& path, std::string_view needle,
                            bool atLineEnd, const LineHit& onHit, std::size_t chunkSize) {
    return ChunkedFinder(fd, path, needle, atLineEnd, onHit, chunkSize).Run();
}

}  // namespace quodex
