#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checkpoints.h"
#include "engine/line_types.h"
#include "engine/read_ahead.h"
#include "lines/line_end_skip.h"
#include "lines/line_ends.h"
#include "lines/line_models.h"

namespace quodex {

class LineBlock;
class OutputWriter;

// Reads a file front to back as document lines (see lines/line_models.h) of a LineRule:
//   - CR LF ends a line; with the LF line ends, a lone LF ends a line too;
//   - with crOnly, a lone CR ends a line too (the byte after it starts the next line);
//     without it, a lone CR is dropped: it belongs to no line and ends none;
//   - with the CR LF line ends, a lone LF is a character of the line (the sinks turn it into a
//     line break of the block, not of the reader);
//   - every other byte is a character; the physical end of the file ends the last line, and a
//     file that ends right after a line end has no further empty line.
// The rules hold across buffer refills, so block boundaries never change a line.
//
// Lines are handed to a sink as they are found; a sink is a template parameter, so nothing is
// called per byte. Sink interface:
//   Content(const char* p, size_t n)   bytes of the current line (no CR, no LF)
//   InnerLf()                          a lone LF inside the current line
//   LineEnd(const char* eol, size_t n) the line ends; eol/n are the CR LF (n == 2), lone CR or
//                                      lone LF (n == 1) in the buffer, or nullptr/0 at the end
//                                      of the file
//   Flush()                            the buffer is about to change: stop pointing into it
// Failures throw FileError.
class LineReader {
  public:
    LineReader() = default;
    ~LineReader() { Close(); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens path for reading from its start; on failure answers the system's text. Only a
    // regular file opens (see OpenInputFile).
    std::optional<std::string> Open(const std::string& path, LineRule rule);
    // The line ends to read by, decided after Open (from the file's first bytes) and before the
    // first line is read.
    void SetLineEnds(LineEnds ends) { rule_.ends = ends; }
    const LineRule& Rule() const { return rule_; }
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Reads in chunks of `bytes` from the next Open on (see ReadAhead::SetChunkSize).
    void SetChunkSize(std::size_t bytes) {
        Close();
        ahead_.SetChunkSize(bytes);
    }
    // The text of the read failure that stopped this reader, empty while none did. A failure is
    // final until the next Open: every later read fails with it again, so the rest of a file
    // that could not be read never passes for an empty rest.
    const std::string& FailureText() const { return failure_; }
    const FileIdentity& Identity() const { return identity_; }

    // Checkpoints are noted while reading; the table outlives the reader.
    void SetCheckpoints(Checkpoints* checkpoints) { checkpoints_ = checkpoints; }
    // Continues reading at a line start learnt earlier.
    void SeekToLine(LinesCount linesBefore, OffsetInFile offset);
    // The same file is now as `now` (it grew): reading goes on past the end it had, from a
    // line start learnt earlier.
    void ContinueGrown(const FileIdentity& now, LinesCount linesBefore, OffsetInFile offset) {
        identity_ = now;
        failure_.clear();
        SeekToLine(linesBefore, offset);
    }

    // Where p, a pointer into the bytes being read, lies in the file; nullopt for any other
    // pointer.
    std::optional<FileOffset> FileOffsetOf(const char* p) const {
        if (p < base_ || p >= base_ + end_)
            return std::nullopt;
        return bufferOffset_ + (p - base_);
    }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    // No byte is left to read.
    bool AtEnd() { return pos_ == end_ && !Refill(); }
    // Lines consumed since the start of the file.
    LinesCount LinesRead() const { return LinesCount(linesRead_); }

    // Reads up to maxLines lines into sink; answers how many were read (fewer at the end).
    template <typename Sink>
    LineCount Scan(LineCount maxLines, Sink& sink);

    // Scan with a sink that drops everything, at the speed of a vectorised count: for counting
    // and for skipping lines nobody looks at.
    LinesCount SkipLines(LinesCount maxLines);
    // SkipLines that shows watch every stretch of bytes it passes, before moving on:
    // watch(const char* p, size_t n). The stretches hold the lines' text (and, in bulk, their
    // line ends), in file order.
    template <typename Watch>
    LinesCount SkipLinesWatched(LinesCount maxLines, Watch& watch) {
        return LinesCount(SkipWatched(maxLines.get(), watch));
    }

    // Where the next byte will be read from, at a line start (after whole lines were read):
    // with LinesRead(), a place SeekToLine can come back to.
    OffsetInFile NextLineOffset() const {
        return OffsetInFile(bufferOffset_ + static_cast<FileOffset>(pos_));
    }

    // Scan into a block in output form (OutputFormSink over the block) or into a writer, with
    // regular stretches of CR LF lines found in bulk and copied as one run. *longestLine is
    // raised to the longest reader line read.
    LinesCount ReadInto(LinesCount maxLines, LineBlock& block, std::size_t* longestLine);
    LinesCount CopyInto(LinesCount maxLines, OutputWriter& output);

    // For a caller that finds lines in bulk itself: the bytes already read from the next line
    // start on (empty inside a line or when the buffer is used up; Scan then goes on). The view
    // lasts until the next read.
    std::string_view Buffered() const {
        return lineStarted_ ? std::string_view() : std::string_view(base_ + pos_, end_ - pos_);
    }
    // Takes the first `lines` lines of Buffered(), its first `bytes` bytes: whole lines of the
    // rule, the last one with its line end. No checkpoint is noted inside them.
    void TakeBuffered(std::size_t bytes, LineCount lines) {
        pos_ += bytes;
        NoteBulkLines(lines);
    }

  private:
    bool Refill();
    [[noreturn]] void Fail(std::string text);
    template <typename Watch>
    LineCount SkipWatched(LineCount maxLines, Watch& watch);
    void NoteCheckpoint() {
        checkpoints_->Note(LinesCount(linesRead_),
                           OffsetInFile(bufferOffset_ + static_cast<FileOffset>(pos_)));
    }
    void EndLine() {
        ++linesRead_;
        lineStarted_ = false;
        if (checkpoints_) {
            NoteCheckpoint();
        }
    }

    // The most lines one bulk step takes: up to the next checkpoint line, the request and the
    // scratch space.
    LineCount BulkLimit(LineCount wanted) const;
    // After n lines were taken in bulk ending at buffer offset pos_.
    void NoteBulkLines(LineCount n);
    // Regular runs of lines to onRun(from, ends, n) in one piece, anything else to
    // readOneLine() line by line.
    template <typename OnRun, typename ReadOneLine>
    LineCount ReadInBulk(LineCount maxLines, OnRun onRun, ReadOneLine readOneLine);

    std::vector<std::uint32_t> lineEnds_;  // scratch for bulk steps
    int fd_ = -1;
    std::string path_;
    LineRule rule_;
    FileIdentity identity_;
    ReadAhead ahead_;
    // The bytes being looked at: the current chunk of ahead_, preceded by the byte or so carried
    // over from the chunk before; at the end of the file, carry_.
    const char* base_ = nullptr;
    char carry_[ReadAhead::kHeadroom] = {};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    FileOffset bufferOffset_ = 0;
    bool eof_ = false;
    std::string failure_;
    bool lineStarted_ = false;
    LineCount linesRead_ = 0;
    Checkpoints* checkpoints_ = nullptr;
};

template <typename Sink>
LineCount LineReader::Scan(LineCount maxLines, Sink& sink) {
    LineCount got = 0;
    while (got < maxLines) {
        if (pos_ == end_) {
            sink.Flush();
            if (!Refill()) {
                if (lineStarted_) {
                    sink.LineEnd(nullptr, 0);
                    EndLine();
                    ++got;
                }
                break;
            }
        }
        const char* base = base_;
        const char* p = base + pos_;
        DocumentBreak brk = NextDocumentBreak(p, base + end_, rule_);
        if (brk.at != p) {
            sink.Content(p, static_cast<std::size_t>(brk.at - p));
            lineStarted_ = true;
        }
        if (brk.role == BreakRole::None) {
            pos_ = end_;
            continue;
        }
        if (brk.role == BreakRole::Undecided) {
            // Read on with the CR kept, so that the byte after it decides.
            pos_ = static_cast<std::size_t>(brk.at - base);
            sink.Flush();
            if (Refill())
                continue;
            // The CR is the last byte of the file.
            base = base_;
            brk = DocumentBreakAt(base + pos_, '\0', rule_);
        }
        pos_ = static_cast<std::size_t>(brk.at + brk.length - base);
        if (brk.role != BreakRole::LineEnd) {
            if (brk.role == BreakRole::InnerLf)
                sink.InnerLf();
            lineStarted_ = true;
            continue;
        }
        sink.LineEnd(brk.at, brk.length);
        EndLine();
        ++got;
    }
    sink.Flush();
    return got;
}

// Drops what it is given: for skipping lines in read mode.
struct DiscardSink {
    void Content(const char*, std::size_t) {}
    void InnerLf() {}
    void LineEnd(const char*, std::size_t) {}
    void Flush() {}
};

struct NoWatch {
    void operator()(const char*, std::size_t) {}
};

// Drops what it is given after showing the text to a watcher.
template <typename Watch>
struct WatchSink {
    Watch& watch;
    void Content(const char* p, std::size_t n) { watch(p, n); }
    void InnerLf() {}
    void LineEnd(const char*, std::size_t) {}
    void Flush() {}
};

template <typename Watch>
LineCount LineReader::SkipWatched(LineCount maxLines, Watch& watch) {
    LineCount got = 0;
    WatchSink<Watch> sink{watch};
    while (got < maxLines) {
        // In bulk, stopping only right after a line end, and at every checkpoint line so that
        // its offset is noted.
        for (;;) {
            LineCount want = maxLines - got;
            if (checkpoints_) {
                want = std::min(want, Checkpoints::kInterval - linesRead_ % Checkpoints::kInterval);
            }
            std::int64_t found = want;
            const char* base = base_;
            const char* after = SkipLineEnds(base + pos_, base + end_, rule_, &found);
            if (found == 0)
                break;
            watch(base + pos_, static_cast<std::size_t>(after - (base + pos_)));
            pos_ = static_cast<std::size_t>(after - base);
            linesRead_ += found;
            got += found;
            lineStarted_ = false;
            if (checkpoints_) {
                NoteCheckpoint();
            }
            if (got >= maxLines)
                return got;
            if (found < want)
                break;
        }
        // The last bytes of the buffer, a refill, a very long line or the end of the file:
        // one line the ordinary way.
        LineCount one = Scan(1, sink);
        if (one == 0)
            break;
        got += one;
    }
    return got;
}

// Turns lines into their output form (each line followed by the line end, a lone LF inside a
// line becoming a line break) for a destination. Bytes of the read buffer that are already in
// output form (the usual lines) are passed on as one run instead of line by line. A lone LF that
// is the last byte of the file ends its line: no empty line follows it. Destination interface:
//   BeginLine(size_t pendingBytes)   a new line starts after pendingBytes not yet appended
//   Append(const char* p, size_t n)
template <typename Destination>
class OutputFormSink {
  public:
    OutputFormSink(Destination& destination, LineEnds ends)
        : destination_(destination), end_(LineEndBytes(ends)) {}

    void Content(const char* p, std::size_t n) {
        BeginLine();
        if (p != runEnd_) {
            Flush();
            runStart_ = p;
        }
        runEnd_ = p + n;
        lineLength_ += n;
    }
    void InnerLf() {
        BeginLine();
        Flush();
        destination_.Append(end_.data(), end_.size());
        lineOpen_ = false;
        afterInnerLf_ = true;
        ++lineLength_;
    }
    void LineEnd(const char* eol, std::size_t n) {
        if (!eol && !lineOpen_ && afterInnerLf_) {
            // The file ends with a lone LF, which already ended the line.
            afterInnerLf_ = false;
            longestLine_ = std::max(longestLine_, lineLength_);
            lineLength_ = 0;
            return;
        }
        BeginLine();
        if (n == end_.size() && (n == 2 || *eol == '\n')) {
            if (eol != runEnd_) {
                Flush();
                runStart_ = eol;
            }
            runEnd_ = eol + n;
        } else {
            Flush();
            destination_.Append(end_.data(), end_.size());
        }
        afterInnerLf_ = false;
        lineOpen_ = false;
        longestLine_ = std::max(longestLine_, lineLength_);
        lineLength_ = 0;
    }
    void Flush() {
        if (runEnd_ != runStart_) {
            destination_.Append(runStart_, static_cast<std::size_t>(runEnd_ - runStart_));
        }
        runStart_ = runEnd_ = nullptr;
    }

    // Length of the longest reader line seen (a lone LF counts as one character of it).
    std::size_t LongestLine() const { return longestLine_; }

  private:
    void BeginLine() {
        afterInnerLf_ = false;
        if (!lineOpen_) {
            destination_.BeginLine(static_cast<std::size_t>(runEnd_ - runStart_));
            lineOpen_ = true;
        }
    }

    Destination& destination_;
    const std::string_view end_;
    const char* runStart_ = nullptr;
    const char* runEnd_ = nullptr;
    bool lineOpen_ = false;
    bool afterInnerLf_ = false;  // the last thing seen was a lone LF inside the line
    std::size_t lineLength_ = 0;
    std::size_t longestLine_ = 0;
};

}  // namespace quodex
