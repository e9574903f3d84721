// Reaching a line range of the whole file: inside the current block, forward by reading on,
// or behind the read position by reading the file again (from the nearest checkpoint in read
// mode, after saving in edit mode).

#include "common/file_error.h"
#include "engine/document_record.h"
#include "engine/line_destinations.h"

namespace quodex {

bool TQXFile::LocateRange(LineCount first, LineCount last, bool writeOut, bool load) {
    if (BackDepth > 0)
        ReturnToFrontBlock();

    // A range that ends before it begins names no line (first is never negative: a sign
    // would have been the dash).
    if (last < first) {
        ShowError(ui_, kMsgLineNotFound);
        return false;
    }
    // Inside the current block: nothing is read; the caller puts the caret on GotoLine.
    if (StartLine < first && last <= StartLine + static_cast<LineCount>(Lines.Count())) {
        GotoLine = (last - first == 1) ? last : first;
        return false;
    }
    // At the end of the input a line behind is still there to be read again; only a line
    // past the last one is not.
    if (EndOfFile && first > TotalLine) {
        ShowError(ui_, kMsgLineNotFound);
        return false;
    }

    // Behind the read position: the input only reads forward, so read it again.
    if (first <= TotalLine) {
        if (EditMode) {
            if (!ConfirmYesNo(ui_, kMsgLocateBehindInEditMode))
                return false;
            if (!DoSaveFile(Filename, false))
                return false;
        } else {
            DoCloseCurFile(true);
        }
        Lines.Clear();
        StartLine = 0;
        if (!DoOpenCurFile(false))
            return false;
    }

    bool leftBlockWritten = false;
    if (EditMode && writeOut && InputOpen && !reader_.AtEnd()) {
        DoOutputLines();
        leftBlockWritten = true;
    }
    // In read mode skipped lines are only counted, so a learnt line start may stand in for
    // reading up to it.
    if (!EditMode && InputOpen) {
        if (auto point = checkpoints_.Best(TotalLine, first - 1)) {
            reader_.SeekToLine(point->linesBefore, point->offset);
            TotalLine = point->linesBefore;
        }
    }

    const LineCount base = TotalLine;
    bool endMessageShown = false;
    LineCount got = SelectLines(first - base, last - base, incoming_, &endMessageShown);
    if (got > 0)
        return AdoptIncoming(got, load);

    if (InputOpen && load) {
        if (!endMessageShown)
            ShowError(ui_, kMsgLineNotFound);
        // The block left is in the output already: showing it on would write it twice. It
        // becomes history, and an empty block stands at the read position.
        if (leftBlockWritten || Lines.Empty()) {
            if (leftBlockWritten)
                KeepCurrentBlock();
            Lines.Clear();
            StartLine = TotalLine;
            FrontBuffer.StartLine = StartLine;
            ReadIndex = -1;
            BackDepth = 0;
        }
    }
    return false;
}

LineCount TQXFile::SelectLines(LineCount startLn, LineCount endLn, LineBlock& into,
                               bool* endMessageShown) {
    if (!InputOpen) {
        Inform(ui_, kMsgOpenFileFirst);
        return 0;
    }
    into.Clear();
    auto reachedEnd = [&] {
        if (EndOfFile) {
            Inform(ui_, kMsgEndOfFileReached);
            if (endMessageShown)
                *endMessageShown = true;
        }
        EndOfFile = true;
    };

    // The lines before the range: written through unchanged in edit mode, dropped otherwise.
    LineCount before = std::min(std::max<LineCount>(startLn - 1, 0), std::max<LineCount>(endLn, 0));
    if (before > 0) {
        LineCount skipped = 0;
        if (EditMode && output_.IsOpen()) {
            try {
                skipped = CopyInputToOutput(before);
            } catch (const FileError& e) {
                outputFailure_ = e.what();
                throw;
            }
        } else {
            skipped = reader_.SkipLines(before);
        }
        TotalLine += skipped;
        if (skipped < before) {
            reachedEnd();
            return 0;
        }
    }

    LineCount wanted = endLn - before;
    if (wanted <= 0)
        return 0;
    std::size_t longest = 0;
    LineCount got = reader_.ReadInto(wanted, into, &longest);
    TotalLine += got;
    if (got > 0)
        NoteWidth(longest);
    if (got < wanted)
        reachedEnd();
    return got;
}

Result<bool> TQXFile::ReopenAtLine(bool edit, LineCount line) {
    return Guarded([&] {
        DoCloseCurFile(false);
        DeleteTempFile();  // closed without saving: its output goes
        Lines.Clear();
        StartLine = 0;
        if (!DoOpenCurFile(edit))
            return false;
        if (IsSmall || line <= LinesPerBlock)
            DoLocate(std::to_string(LinesPerBlock), false, true);
        else
            LocateRange(line, SaturatingAdd(line, LinesPerBlock), false, true);
        return true;
    });
}

Result<TQXFile::Pass> TQXFile::PassLinesUnread(LineCount n, BytesWatcher& watcher) {
    return Guarded([&] {
        if (IsNewFile || !InputOpen || BackDepth > 0 || EndOfFile || n < 1 ||
            (EditMode && !output_.IsOpen())) {
            return Pass::NotPossible;
        }
        const LineCount linesBefore = reader_.LinesRead();
        const FileOffset offset = reader_.NextLineOffset();
        watcher.Reset();
        struct Watch {
            BytesWatcher& watcher;
            void operator()(const char* p, std::size_t size) { watcher.See(p, size); }
        } watch{watcher};
        const LineCount got = reader_.SkipLinesWatched(n, watch);
        // The last lines of the file are read as a block, so that the end shows the last block.
        if (watcher.Seen() || got < n || reader_.AtEnd()) {
            reader_.SeekToLine(linesBefore, offset);
            return Pass::Stopped;
        }
        if (EditMode) {
            // The lines passed go to the output unchanged, after the block being left, which
            // becomes history; an empty block stands at the read position, so nothing is
            // written twice.
            reader_.SeekToLine(linesBefore, offset);
            if (!Lines.Empty()) {
                DoOutputLines();
                KeepCurrentBlock();
                Lines.Clear();
            }
            try {
                CopyInputToOutput(n);
            } catch (const FileError& e) {
                outputFailure_ = e.what();
                throw;
            }
        }
        TotalLine += got;
        if (EditMode) {
            StartLine = TotalLine;
            FrontBuffer.StartLine = StartLine;
            ReadIndex = -1;
        }
        return Pass::Passed;
    });
}

Result<LineCount> TQXFile::GetSelLines(LineCount startLn, LineCount endLn, std::string& text) {
    return Guarded([&] {
        LineCount got = SelectLines(startLn, endLn, incoming_, nullptr);
        if (got > 0)
            text = std::string(incoming_.Text());
        return got;
    });
}

}  // namespace quodex
