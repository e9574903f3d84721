// Opening, block reading, edit-mode write-through, closing and saving of a document.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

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

std::string BaseName(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    WriteIndex = -1;
    ReadIndex = -1;
    FilledCount = 0;
    BackDepth = 0;
    IsRemoteFileOpen = false;

    reader_.Close();
    InputOpen = false;

    if (PathExists(Filename)) {
        if (std::optional<std::string> error = reader_.Open(Filename, LineRule{LineEnd, CROnly})) {
            Filename.clear();
            ShowError(ui_, *error);
            OpenNew();
            return false;
        }
        if (!lineEndDecided_) {
            LineEnd = ChooseLineEnds(LineEndSetting, reader_.Descriptor());
            lineEndDecided_ = true;
            reader_.SetLineEnds(LineEnd);
        }
        checkpoints_.Validate(reader_.Identity(), reader_.Rule());
        reader_.SetCheckpoints(&checkpoints_);
        EndOfFile = reader_.AtEnd();
        InputOpen = true;
        SavePath = Filename;
    }

    TotalLine = 0;
    StartLine = 0;

    if (edit) {
        output_.Abandon();
        IsTempOpen = false;
        outputFailure_.clear();
        keepOutput_ = false;
        // Taken exclusively: a name another document (or anything else) holds is passed over,
        // so no two documents ever write through to one output.
        TempFilename = output_.CreateFirstFree(
            [&](long k) { return TempNameCandidate(TempFolder, Filename, k); });
        IsTempOpen = true;
    }

    EditMode = edit;
    if (EditMode && !IsNewFile)
        IsSaved = true;
    IsChanged = false;
    return true;
}

void TQXFile::OpenNew() {
    Filename.clear();
    EditMode = true;
    IsNewFile = true;
    IsSaved = false;
    IsSmall = true;
    if (!lineEndDecided_) {
        LineEnd = NewDocumentLineEnds(LineEndSetting);
        lineEndDecided_ = true;
    }
    encodingDecided_ = true;
    Lines.Clear();
    Lines.SetLineEnds(LineEnd);
    WriteIndex = -1;
    ReadIndex = -1;
    reader_.Close();
    InputOpen = false;
    IsChanged = false;
}

LineCount TQXFile::ReadLines(LineCount n, LineBlock& into) {
    if (!InputOpen) {
        Inform(ui_, kMsgOpenFileFirst);
        return 0;
    }
    into.Clear();
    std::size_t longest = 0;
    LineCount got = n > 0 ? reader_.ReadInto(n, into, &longest) : 0;
    TotalLine += got;
    if (got < n)
        EndOfFile = true;
    if (got > 0)
        NoteWidth(longest);
    return got;
}

Result<LineCount> TQXFile::GetLines(LineCount n, std::string& text) {
    return Guarded([&] {
        LineCount got = ReadLines(n, incoming_);
        if (got > 0)
            text = std::string(incoming_.Text());
        return got;
    });
}

Result<bool> TQXFile::Locate(std::string_view location, bool writeOut, bool load) {
    return Guarded([&] { return DoLocate(location, writeOut, load); });
}

Result<bool> TQXFile::Next(LineCount n) {
    return Locate(std::to_string(n), true, true);
}

bool TQXFile::DoLocate(std::string_view location, bool writeOut, bool load) {
    if (IsNewFile)
        return false;

    if (std::string_view::size_type dash = location.find('-'); dash != std::string_view::npos) {
        LineCount first = ParseOrThrow(location.substr(0, dash));
        LineCount last = ParseOrThrow(location.substr(dash + 1));
        return LocateRange(first, last, writeOut, load);
    }

    LineCount n = ParseOrThrow(location);
    if (BackDepth > 0) {
        StepForward();
        return true;
    }
    // A block size below 1 reads nothing, and then the block must not be written either.
    if (n < 1)
        return false;
    // At the end of the input the block stays current and is written once, by the close.
    const bool writeLeftBlock = EditMode && writeOut && InputOpen && !reader_.AtEnd();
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
    if (TotalLine - got > 1)
        KeepCurrentBlock();
    StartLine = TotalLine - got;
    Lines.Swap(incoming_);
    if (!encodingDecided_) {
        Encoding = DetectTextEncoding(Lines.Text(), false);
        encodingDecided_ = true;
    }
    FrontBuffer.StartLine = StartLine;
    ReadIndex = -1;
    BackDepth = 0;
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
        WriteLines(front.Text(), TrimTrailingSpaces, output_);
    } catch (const FileError& e) {
        outputFailure_ = e.what();
        throw;
    }
}

LineCount TQXFile::CopyInputToOutput(LineCount n) {
    if (!TrimTrailingSpaces)
        return reader_.CopyInto(n, output_);
    // Trimming looks at every line: the lines pass through a block of bounded size.
    constexpr LineCount kLinesAtOnce = 65536;
    LineBlock lines;
    LineCount copied = 0;
    while (copied < n) {
        lines.Clear();
        std::size_t longest = 0;
        const LineCount got = reader_.ReadInto(std::min(kLinesAtOnce, n - copied), lines, &longest);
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
    if (EditMode && IsTempOpen) {
        if (writeLines) {
            DoOutputLines();
            if (InputOpen) {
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
            IsTempOpen = false;
            throw;
        }
        IsTempOpen = false;
    }
    reader_.Close();
    InputOpen = false;
    WriteIndex = -1;
    ReadIndex = -1;
}

Result<bool> TQXFile::SaveFile(const std::string& target, bool reopen) {
    return Guarded([&] { return DoSaveFile(target, reopen); });
}

bool TQXFile::DoSaveFile(const std::string& target, bool reopen) {
    if (IsNewFile) {
        Status written = FileReplacer::Replace(
            target, [&](OutputWriter& out) { WriteLines(Lines.Text(), TrimTrailingSpaces, out); });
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
            IsTempOpen = false;
            return RefuseSave(failure, kMsgOutputIncomplete);
        }
        if (Status moved = FileReplacer::MoveInto(TempFilename, target); !moved)
            return RefuseSave(moved.error(), kMsgOutputComplete);
        // The output is the file now: its name may be taken by another document's output
        // later, which no cleanup of this one may then delete.
        TempFilename.clear();
    }

    IsSaved = true;
    IsChanged = false;
    SavePath = target;
    Filename = target;
    IsNewFile = false;
    EndOfFile = false;

    if (!reopen) {
        Lines.Clear();
        return true;
    }
    if (!DoOpenCurFile(true))
        return false;
    DoLocate(std::to_string(LinesPerBlock), false, !IsSmall);
    return true;
}

bool TQXFile::RefuseSave(const std::string& cause, const char* whatIsKept) {
    // The user is told the output stays: it does, until they delete it.
    keepOutput_ = true;
    ShowError(ui_, cause + kMsgNotSaved + whatIsKept + TempFilename);
    return false;
}

bool TQXFile::ConfirmTargetUnchanged(const std::string& target) {
    if (!InputOpen || target != Filename)
        return true;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 && errno == ENOENT) {
        // Gone meanwhile: saving puts it back, nothing of someone else's is replaced.
        return true;
    }
    const FileIdentity now{static_cast<std::uint64_t>(st.st_dev),
                           static_cast<std::uint64_t>(st.st_ino), st.st_size, st.st_mtim.tv_sec,
                           st.st_mtim.tv_nsec};
    if (now == reader_.Identity())
        return true;
    return ConfirmYesNo(ui_, BaseName(target) + kMsgChangedOnDisk);
}

void TQXFile::DeleteTempFile() {
    if (output_.IsOpen() || TempFilename.empty() || keepOutput_)
        return;
    ::unlink(TempFilename.c_str());
}

}  // namespace quodex
