// Opening, block reading, edit-mode write-through, closing and saving of a document.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "app/path_names.h"
#include "common/decimal.h"
#include "common/file_error.h"
#include "common/file_replacer.h"
#include "engine/document_record.h"
#include "engine/line_destinations.h"
#include "engine/trailing_blanks.h"

namespace quodex {

namespace {

bool PathExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

LineCount ParseOrThrow(std::string_view text) {
    std::optional<std::int64_t> value = ParseDecimal(text);
    if (!value)
        throw FileError(NotAnIntegerText(text));
    return *value;
}

}  // namespace

// The k-th name the output of fileName may take in folder: "~" + name, then "~0" + name,
// "~1" + name, ...
std::string TQXFile::TempNameCandidate(const std::string& folder, const std::string& fileName,
                                       long k) {
    const std::string name = BaseName(fileName);
    return k == 0 ? folder + "~" + name : folder + "~" + std::to_string(k - 1) + name;
}

std::string TQXFile::MakeTempName(const std::string& folder, const std::string& fileName) {
    std::string candidate = TempNameCandidate(folder, fileName, 0);
    for (long k = 1; PathExists(candidate); ++k)
        candidate = TempNameCandidate(folder, fileName, k);
    return candidate;
}

Result<bool> TQXFile::OpenCurFile(bool edit) {
    return Guarded([&] { return DoOpenCurFile(edit); });
}

bool TQXFile::DoOpenCurFile(bool edit) {
    writeIndex_ = -1;
    readIndex_ = -1;
    filledCount_ = 0;
    backDepth_ = 0;
    isRemoteFileOpen_ = false;

    reader_.Close();
    inputOpen_ = false;

    if (PathExists(filename_)) {
        if (std::optional<std::string> error =
                reader_.Open(filename_, LineRule{lineEnd_, crOnly_})) {
            filename_.clear();
            ShowError(ui_, *error);
            OpenNew();
            return false;
        }
        if (!lineEndDecided_) {
            lineEnd_ = ChooseLineEnds(lineEndSetting_, reader_.Descriptor());
            lineEndDecided_ = true;
            reader_.SetLineEnds(lineEnd_);
        }
        checkpoints_.Validate(reader_.Identity(), reader_.Rule());
        reader_.SetCheckpoints(&checkpoints_);
        endOfFile_ = reader_.AtEnd();
        inputOpen_ = true;
        savePath_ = filename_;
    }

    totalLine_ = 0;
    startLine_ = 0;

    if (edit) {
        output_.Abandon();
        isTempOpen_ = false;
        outputFailure_.clear();
        keepOutput_ = false;
        // Taken exclusively: a name another document (or anything else) holds is passed over,
        // so no two documents ever write through to one output.
        tempFilename_ = output_.CreateFirstFree(
            [&](long k) { return TempNameCandidate(tempFolder_, filename_, k); });
        isTempOpen_ = true;
    }

    editMode_ = edit;
    if (editMode_ && !isNewFile_)
        isSaved_ = true;
    isChanged_ = false;
    return true;
}

void TQXFile::OpenNew() {
    filename_.clear();
    editMode_ = true;
    isNewFile_ = true;
    isSaved_ = false;
    isSmall_ = true;
    if (!lineEndDecided_) {
        lineEnd_ = NewDocumentLineEnds(lineEndSetting_);
        lineEndDecided_ = true;
    }
    encodingDecided_ = true;
    lines_.Clear();
    lines_.SetLineEnds(lineEnd_);
    writeIndex_ = -1;
    readIndex_ = -1;
    reader_.Close();
    inputOpen_ = false;
    isChanged_ = false;
}

LineCount TQXFile::ReadLines(LineCount n, LineBlock& into) {
    if (!inputOpen_) {
        Inform(ui_, kMsgOpenFileFirst);
        return 0;
    }
    into.Clear();
    std::size_t longest = 0;
    LineCount got = n > 0 ? reader_.ReadInto(LinesCount(n), into, &longest).get() : 0;
    totalLine_ += got;
    if (got < n)
        endOfFile_ = true;
    if (got > 0)
        NoteWidth(longest);
    return got;
}

Result<LinesCount> TQXFile::GetLines(LinesCount n, std::string& text) {
    return Guarded([&] {
        LineCount got = ReadLines(n.get(), incoming_);
        if (got > 0)
            text = std::string(incoming_.Text());
        return LinesCount(got);
    });
}

Result<bool> TQXFile::Locate(std::string_view location, bool writeOut, bool load) {
    return Guarded([&] { return DoLocate(location, writeOut, load); });
}

Result<bool> TQXFile::Next(LinesCount n) {
    return Guarded([&] { return DoNext(n.get(), true, true); });
}

Result<bool> TQXFile::ReadFirstBlock() {
    return Guarded([&] { return DoNext(linesPerBlock_, false, true); });
}

Result<bool> TQXFile::LocateRange(LineNumber first, LineNumber last) {
    return Guarded([&] {
        gotoLine_ = 0;
        return !isNewFile_ && DoLocateRange(first.get(), last.get(), true, true);
    });
}

bool TQXFile::DoLocate(std::string_view location, bool writeOut, bool load) {
    gotoLine_ = 0;
    if (isNewFile_)
        return false;
    if (std::string_view::size_type dash = location.find('-'); dash != std::string_view::npos) {
        LineCount first = ParseOrThrow(location.substr(0, dash));
        LineCount last = ParseOrThrow(location.substr(dash + 1));
        return DoLocateRange(first, last, writeOut, load);
    }
    return DoNext(ParseOrThrow(location), writeOut, load);
}

bool TQXFile::DoNext(LineCount n, bool writeOut, bool load) {
    if (isNewFile_)
        return false;
    if (backDepth_ > 0) {
        StepForward();
        return true;
    }
    // A block size below 1 reads nothing, and then the block must not be written either.
    if (n < 1)
        return false;
    // At the end of the input the block stays current and is written once, by the close.
    const bool writeLeftBlock = editMode_ && writeOut && inputOpen_ && !reader_.AtEnd();
    // Read before the block left is written: when the read fails, that block is still the
    // current one and not yet in the output, so it is written once whatever comes next.
    LineCount got = ReadLines(n, incoming_);
    if (writeLeftBlock)
        DoOutputLines();
    return AdoptIncoming(got, load);
}

bool TQXFile::AdoptIncoming(LineCount got, bool load) {
    if (got <= 0 || !load)
        return false;
    if (totalLine_ - got > 1)
        KeepCurrentBlock();
    startLine_ = totalLine_ - got;
    lines_.Swap(incoming_);
    if (!encodingDecided_) {
        encoding_ = DetectTextEncoding(lines_.Text(), false);
        encodingDecided_ = true;
    }
    frontBuffer_.StartLine = startLine_;
    readIndex_ = -1;
    backDepth_ = 0;
    return true;
}

Status TQXFile::OutputLines() {
    return Guarded([&] {
        DoOutputLines();
        return Done{};
    });
}

void TQXFile::DoOutputLines() {
    if (!output_.IsOpen())
        return;
    const LineBlock& front = FrontLines();
    if (front.Empty())
        return;
    try {
        WriteLines(front.Text(), trimTrailingSpaces_, output_);
    } catch (const FileError& e) {
        outputFailure_ = e.what();
        throw;
    }
}

LineCount TQXFile::CopyInputToOutput(LineCount n) {
    if (!trimTrailingSpaces_)
        return reader_.CopyInto(LinesCount(n), output_).get();
    // Trimming looks at every line: the lines pass through a block of bounded size.
    constexpr LineCount kLinesAtOnce = 65536;
    LineBlock lines;
    LineCount copied = 0;
    while (copied < n) {
        lines.Clear();
        std::size_t longest = 0;
        const LineCount got =
            reader_.ReadInto(LinesCount(std::min(kLinesAtOnce, n - copied)), lines, &longest).get();
        WriteWithoutTrailingBlanks(lines.Text(), output_);
        copied += got;
        if (got == 0)
            break;
    }
    return copied;
}

Status TQXFile::CloseCurFile(bool writeLines) {
    return Guarded([&] {
        DoCloseCurFile(writeLines);
        return Done{};
    });
}

void TQXFile::DoCloseCurFile(bool writeLines) {
    if (editMode_ && isTempOpen_) {
        if (writeLines) {
            DoOutputLines();
            if (inputOpen_) {
                try {
                    CopyInputToOutput(LLONG_MAX);
                } catch (const FileError& e) {
                    outputFailure_ = e.what();
                    throw;
                }
            }
        }
        try {
            output_.Close();
        } catch (const FileError& e) {
            outputFailure_ = e.what();
            isTempOpen_ = false;
            throw;
        }
        isTempOpen_ = false;
    }
    reader_.Close();
    inputOpen_ = false;
    writeIndex_ = -1;
    readIndex_ = -1;
}

Result<bool> TQXFile::SaveFile(const std::string& target, bool reopen) {
    return Guarded([&] { return DoSaveFile(target, reopen); });
}

bool TQXFile::DoSaveFile(const std::string& target, bool reopen) {
    if (isNewFile_) {
        Status written = FileReplacer::Replace(target, [&](OutputWriter& out) {
            WriteLines(lines_.Text(), trimTrailingSpaces_, out);
        });
        if (!written)
            throw FileError(written.error());
    } else {
        if (!ConfirmTargetUnchanged(target))
            return false;
        std::string failure;
        try {
            DoCloseCurFile(true);
        } catch (const FileError& e) {
            failure = e.what();
        }
        // A read failure is the first cause to name: an output missing the unread rest is
        // only its consequence.
        if (!reader_.FailureText().empty())
            failure = reader_.FailureText();
        else if (failure.empty())
            failure = outputFailure_;
        if (!failure.empty()) {
            // What was written so far is what the user is told is kept: it goes to the file.
            try {
                output_.Close();
            } catch (const FileError&) {
                output_.Abandon();
            }
            isTempOpen_ = false;
            return RefuseSave(failure, kMsgOutputIncomplete);
        }
        if (Status moved = FileReplacer::MoveInto(tempFilename_, target); !moved)
            return RefuseSave(moved.error(), kMsgOutputComplete);
        // The output is the file now: its name may be taken by another document's output
        // later, which no cleanup of this one may then delete.
        tempFilename_.clear();
    }

    isSaved_ = true;
    isChanged_ = false;
    savePath_ = target;
    filename_ = target;
    isNewFile_ = false;
    endOfFile_ = false;

    if (!reopen) {
        lines_.Clear();
        return true;
    }
    if (!DoOpenCurFile(true))
        return false;
    DoNext(linesPerBlock_, false, !isSmall_);
    return true;
}

bool TQXFile::RefuseSave(const std::string& cause, const char* whatIsKept) {
    // The user is told the output stays: it does, until they delete it.
    keepOutput_ = true;
    ShowError(ui_, cause + kMsgNotSaved + whatIsKept + tempFilename_);
    return false;
}

bool TQXFile::ConfirmTargetUnchanged(const std::string& target) {
    if (!inputOpen_ || target != filename_)
        return true;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 && errno == ENOENT) {
        // Gone meanwhile: saving puts it back, nothing of someone else's is replaced.
        return true;
    }
    if (FileIdentityOf(st) == reader_.Identity())
        return true;
    return ConfirmYesNo(ui_, BaseName(target) + kMsgChangedOnDisk);
}

Status TQXFile::CloseUnsaved() {
    Status closed = CloseCurFile(false);
    DeleteTempFile();
    return closed;
}

void TQXFile::DeleteTempFile() {
    if (output_.IsOpen() || tempFilename_.empty() || keepOutput_)
        return;
    ::unlink(tempFilename_.c_str());
}

}  // namespace quodex
