// Reaching a line range of the whole file: inside the current block, forward by reading on,
// or behind the read position by reading the file again (from the nearest checkpoint in read
// mode, after saving in edit mode).

#include "common/file_error.h"
#include "engine/document_record.h"
#include "engine/line_destinations.h"

namespace quodex {

bool TQXFile::DoLocateRange(LineCount first, LineCount last, bool writeOut, bool load) {
    if (backDepth_ > 0)
        ReturnToFrontBlock();

    // A range that ends before it begins names no line (first is never negative: a sign
    // would have been the dash).
    if (last < first) {
        ShowError(ui_, kMsgLineNotFound);
        return false;
    }
    // Inside the current block: nothing is read; the caller puts the caret on GotoLine.
    if (startLine_ < first && last <= startLine_ + static_cast<LineCount>(lines_.Count())) {
        gotoLine_ = (last - first == 1) ? last : first;
        return false;
    }
    // At the end of the input a line behind is still there to be read again; only a line
    // past the last one is not.
    if (endOfFile_ && first > totalLine_) {
        ShowError(ui_, kMsgLineNotFound);
        return false;
    }

    // Behind the read position: the input only reads forward, so read it again.
    if (first <= totalLine_) {
        if (editMode_) {
            if (!ConfirmYesNo(ui_, kMsgLocateBehindInEditMode))
                return false;
            if (!DoSaveFile(filename_, false))
                return false;
        } else {
            DoCloseCurFile(true);
        }
        lines_.Clear();
        startLine_ = 0;
        if (!DoOpenCurFile(false))
            return false;
    }

    bool leftBlockWritten = false;
    if (editMode_ && writeOut && inputOpen_ && !reader_.AtEnd()) {
        DoOutputLines();
        leftBlockWritten = true;
    }
    // In read mode skipped lines are only counted, so a learnt line start may stand in for
    // reading up to it.
    if (!editMode_ && inputOpen_) {
        if (auto point = checkpoints_.Best(LinesCount(totalLine_), LinesCount(first - 1))) {
            reader_.SeekToLine(point->linesBefore, point->offset);
            totalLine_ = point->linesBefore.get();
        }
    }

    const LineCount base = totalLine_;
    bool endMessageShown = false;
    LineCount got = SelectLines(first - base, last - base, incoming_, &endMessageShown);
    if (got > 0)
        return AdoptIncoming(got, load);

    if (inputOpen_ && load) {
        if (!endMessageShown)
            ShowError(ui_, kMsgLineNotFound);
        // The block left is in the output already: showing it on would write it twice. It
        // becomes history, and an empty block stands at the read position.
        if (leftBlockWritten || lines_.Empty()) {
            if (leftBlockWritten)
                KeepCurrentBlock();
            lines_.Clear();
            startLine_ = totalLine_;
            frontBuffer_.StartLine = startLine_;
            readIndex_ = -1;
            backDepth_ = 0;
        }
    }
    return false;
}

LineCount TQXFile::SelectLines(LineCount startLn, LineCount endLn, LineBlock& into,
                               bool* endMessageShown) {
    if (!inputOpen_) {
        Inform(ui_, kMsgOpenFileFirst);
        return 0;
    }
    into.Clear();
    auto reachedEnd = [&] {
        if (endOfFile_) {
            Inform(ui_, kMsgEndOfFileReached);
            if (endMessageShown)
                *endMessageShown = true;
        }
        endOfFile_ = true;
    };

    // The lines before the range: written through unchanged in edit mode, dropped otherwise.
    LineCount before = std::min(std::max<LineCount>(startLn - 1, 0), std::max<LineCount>(endLn, 0));
    if (before > 0) {
        LineCount skipped = 0;
        if (editMode_ && output_.IsOpen()) {
            try {
                skipped = CopyInputToOutput(before);
            } catch (const FileError& e) {
                outputFailure_ = e.what();
                throw;
            }
        } else {
            skipped = reader_.SkipLines(LinesCount(before)).get();
        }
        totalLine_ += skipped;
        if (skipped < before) {
            reachedEnd();
            return 0;
        }
    }

    LineCount wanted = endLn - before;
    if (wanted <= 0)
        return 0;
    std::size_t longest = 0;
    LineCount got = reader_.ReadInto(LinesCount(wanted), into, &longest).get();
    totalLine_ += got;
    if (got > 0)
        NoteWidth(longest);
    if (got < wanted)
        reachedEnd();
    return got;
}

Result<bool> TQXFile::ReopenAtLine(bool edit, LineNumber lineNumber) {
    const LineCount line = lineNumber.get();
    return Guarded([&] {
        DoCloseCurFile(false);
        DeleteTempFile();  // closed without saving: its output goes
        lines_.Clear();
        startLine_ = 0;
        if (!DoOpenCurFile(edit))
            return false;
        if (isSmall_ || line <= linesPerBlock_)
            DoNext(linesPerBlock_, false, true);
        else
            DoLocateRange(line, SaturatingAdd(line, linesPerBlock_), false, true);
        return true;
    });
}

Result<TQXFile::Pass> TQXFile::PassLinesUnread(LinesCount count, BytesWatcher& watcher) {
    return Guarded([&] {
        const LineCount n = count.get();
        if (isNewFile_ || !inputOpen_ || backDepth_ > 0 || endOfFile_ || n < 1 ||
            (editMode_ && !output_.IsOpen())) {
            return Pass::NotPossible;
        }
        const LinesCount linesBefore = reader_.LinesRead();
        const OffsetInFile offset = reader_.NextLineOffset();
        watcher.Reset();
        struct Watch {
            BytesWatcher& watcher;
            void operator()(const char* p, std::size_t size) { watcher.See(p, size); }
        } watch{watcher};
        const LineCount got = reader_.SkipLinesWatched(count, watch).get();
        // The last lines of the file are read as a block, so that the end shows the last block.
        if (watcher.Seen() || got < n || reader_.AtEnd()) {
            reader_.SeekToLine(linesBefore, offset);
            return Pass::Stopped;
        }
        if (editMode_) {
            // The lines passed go to the output unchanged, after the block being left, which
            // becomes history; an empty block stands at the read position, so nothing is
            // written twice.
            reader_.SeekToLine(linesBefore, offset);
            if (!lines_.Empty()) {
                DoOutputLines();
                KeepCurrentBlock();
                lines_.Clear();
            }
            try {
                CopyInputToOutput(n);
            } catch (const FileError& e) {
                outputFailure_ = e.what();
                throw;
            }
        }
        totalLine_ += got;
        if (editMode_) {
            startLine_ = totalLine_;
            frontBuffer_.StartLine = startLine_;
            readIndex_ = -1;
        }
        return Pass::Passed;
    });
}

Result<LinesCount> TQXFile::GetSelLines(LineNumber first, LineNumber last, std::string& text) {
    return Guarded([&] {
        LineCount got = SelectLines(first.get(), last.get(), incoming_, nullptr);
        if (got > 0)
            text = std::string(incoming_.Text());
        return LinesCount(got);
    });
}

}  // namespace quodex
