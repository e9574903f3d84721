#include "engine/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "common/file_error.h"
#include "common/input_file.h"
#include "common/output_writer.h"
#include "engine/line_block.h"
#include "engine/line_destinations.h"
#include "engine/parallel_line_count.h"
#include "lines/line_end_skip.h"

namespace quodex {

std::optional<std::string> LineReader::Open(const std::string& path, LineRule rule) {
    Close();
    Result<int> opened = OpenInputFile(path);
    if (!opened)
        return opened.error();
    const int fd = opened.value();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return SystemErrorText(path, err);
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    path_ = path;
    rule_ = rule;
    ahead_.Start(fd_, 0);
    identity_ = FileIdentityOf(st);
    base_ = carry_;
    pos_ = end_ = 0;
    bufferOffset_ = 0;
    eof_ = false;
    failure_.clear();
    lineStarted_ = false;
    linesRead_ = 0;
    return std::nullopt;
}

void LineReader::Close() {
    if (fd_ >= 0) {
        ahead_.Stop();
        ::close(fd_);
    }
    fd_ = -1;
    base_ = carry_;
    pos_ = end_ = 0;
    eof_ = true;
}

void LineReader::SeekToLine(LinesCount linesBefore, OffsetInFile offset) {
    ahead_.Start(fd_, offset.get());
    base_ = carry_;
    pos_ = end_ = 0;
    bufferOffset_ = offset.get();
    eof_ = !failure_.empty();
    lineStarted_ = false;
    linesRead_ = linesBefore.get();
}

LinesCount LineReader::SkipLines(LinesCount wanted) {
    const LineCount maxLines = wanted.get();
    NoWatch none;
    // Far from the end of the file the lines are counted on every core at once; the reader then
    // goes on from the line start reached. The last line, a file grown meanwhile and short
    // stretches are left to the ordinary way.
    const FileOffset from = NextLineOffset().get();
    if (fd_ < 0 || lineStarted_ || !failure_.empty() ||
        identity_.size - from < kParallelCountMinimum || std::thread::hardware_concurrency() < 2)
        return LinesCount(SkipWatched(maxLines, none));
    std::vector<LearntLineStart> starts;
    const LineEndsFound found = FindLineEndsInParallel(fd_, from, identity_.size, maxLines, rule_,
                                                       checkpoints_ ? &starts : nullptr);
    if (found.error != 0)
        Fail(SystemErrorText(path_, found.error));
    if (found.shrank)
        Fail(path_ + kFileShrankText);
    const LineCount before = linesRead_;
    for (const LearntLineStart& start : starts)
        checkpoints_->Add(LinesCount(before + start.endsBefore), OffsetInFile(start.offset));
    if (found.count == 0) {
        // No line end up to the size the file had: one line runs on to its last byte, which the
        // ordinary way reads (with anything appended since).
        SeekToLine(LinesCount(before), OffsetInFile(identity_.size - 1));
        lineStarted_ = true;
        return LinesCount(SkipWatched(maxLines, none));
    }
    SeekToLine(LinesCount(before + found.count), OffsetInFile(found.after));
    if (checkpoints_)
        checkpoints_->Note(LinesCount(linesRead_), OffsetInFile(found.after));
    if (found.count >= maxLines)
        return LinesCount(found.count);
    return LinesCount(found.count + SkipWatched(maxLines - found.count, none));
}

LineCount LineReader::BulkLimit(LineCount wanted) const {
    LineCount limit = std::min<LineCount>(wanted, static_cast<LineCount>(lineEnds_.size()));
    if (checkpoints_) {
        limit = std::min(limit, Checkpoints::kInterval - linesRead_ % Checkpoints::kInterval);
    }
    return limit;
}

void LineReader::NoteBulkLines(LineCount n) {
    linesRead_ += n;
    lineStarted_ = false;
    if (checkpoints_) {
        NoteCheckpoint();
    }
}

template <typename OnRun, typename ReadOneLine>
LineCount LineReader::ReadInBulk(LineCount maxLines, OnRun onRun, ReadOneLine readOneLine) {
    if (lineEnds_.empty())
        lineEnds_.resize(8192);
    LineCount got = 0;
    while (got < maxLines) {
        if (!lineStarted_ && end_ - pos_ >= 65) {
            const char* from = base_ + pos_;
            std::size_t n = RegularLineEnds(from, base_ + end_, rule_.ends, lineEnds_.data(),
                                            static_cast<std::size_t>(BulkLimit(maxLines - got)));
            if (n > 0) {
                onRun(from, lineEnds_.data(), n);
                pos_ += lineEnds_[n - 1];
                NoteBulkLines(static_cast<LineCount>(n));
                got += static_cast<LineCount>(n);
                continue;
            }
        }
        // A lone CR or LF, the end of the buffer, a very long line or the end of the file.
        if (!readOneLine())
            break;
        ++got;
    }
    return got;
}

LinesCount LineReader::ReadInto(LinesCount wanted, LineBlock& block, std::size_t* longestLine) {
    const LineCount maxLines = wanted.get();
    if (block.Empty())
        block.SetLineEnds(rule_.ends);
    const std::uint32_t endSize = static_cast<std::uint32_t>(block.EndBytes().size());
    ByteBuffer& text = block.MutableText();
    std::vector<std::size_t>& starts = block.MutableStarts();
    auto run = [&](const char* from, const std::uint32_t* ends, std::size_t n) {
        const std::size_t base = text.size();
        text.append(from, ends[n - 1]);
        starts.push_back(base);
        std::uint32_t longest = ends[0] - endSize;
        for (std::size_t i = 1; i < n; ++i) {
            starts.push_back(base + ends[i - 1]);
            longest = std::max(longest, ends[i] - ends[i - 1] - endSize);
        }
        *longestLine = std::max<std::size_t>(*longestLine, longest);
    };
    auto oneLine = [&] {
        BlockDestination destination{block};
        OutputFormSink<BlockDestination> sink(destination, block.Ends());
        if (Scan(1, sink) == 0)
            return false;
        *longestLine = std::max(*longestLine, sink.LongestLine());
        return true;
    };
    return LinesCount(ReadInBulk(maxLines, run, oneLine));
}

LinesCount LineReader::CopyInto(LinesCount wanted, OutputWriter& output) {
    const LineCount maxLines = wanted.get();
    // A regular run is the file's own bytes: the kernel copies it straight from the input. Only
    // how many lines it holds is needed, not where each one ends.
    LineCount got = 0;
    while (got < maxLines) {
        if (!lineStarted_ && end_ - pos_ >= 65) {
            LineCount want = maxLines - got;
            if (checkpoints_)
                want = std::min(want, Checkpoints::kInterval - linesRead_ % Checkpoints::kInterval);
            const char* from = base_ + pos_;
            std::int64_t n = want;
            const char* after = RegularLines(from, base_ + end_, rule_.ends, &n);
            if (n > 0) {
                const std::size_t bytes = static_cast<std::size_t>(after - from);
                output.WriteFileRange(fd_, bufferOffset_ + static_cast<FileOffset>(pos_), bytes,
                                      &path_);
                pos_ += bytes;
                NoteBulkLines(n);
                got += n;
                continue;
            }
        }
        // A lone CR or LF, the end of the buffer, a very long line or the end of the file.
        WriterDestination<LineReader> destination{output, *this};
        OutputFormSink<WriterDestination<LineReader>> sink(destination, rule_.ends);
        if (Scan(1, sink) == 0)
            break;
        ++got;
    }
    return LinesCount(got);
}

void LineReader::Fail(std::string text) {
    eof_ = true;
    failure_ = std::move(text);
    throw FileError(failure_);
}

bool LineReader::Refill() {
    if (!failure_.empty())
        throw FileError(failure_);
    if (fd_ < 0)
        return false;
    // At most the CR whose follower decides its meaning is left over.
    const std::size_t keep = end_ - pos_;
    char kept[ReadAhead::kHeadroom];
    if (keep > 0)
        std::memcpy(kept, base_ + pos_, keep);
    bufferOffset_ += static_cast<FileOffset>(pos_);
    if (!eof_) {
        ReadAhead::Chunk chunk = ahead_.Next();
        if (chunk.error != 0)
            Fail(SystemErrorText(path_, chunk.error));
        // Ending before the size it had when it was opened, the file was cut short meanwhile
        // (a log rotated in place): what follows is not the rest of the file that was read.
        if (chunk.size == 0 && chunk.offset < identity_.size)
            Fail(path_ + kFileShrankText);
        if (chunk.size > 0) {
            std::memcpy(chunk.data - keep, kept, keep);
            base_ = chunk.data - keep;
            bufferOffset_ = chunk.offset - static_cast<FileOffset>(keep);
            pos_ = 0;
            end_ = keep + chunk.size;
            return true;
        }
        eof_ = true;
    }
    if (keep > 0)
        std::memcpy(carry_, kept, keep);
    base_ = carry_;
    pos_ = 0;
    end_ = keep;
    return false;
}

}  // namespace quodex
