#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_interaction.h"
#include "common/output_writer.h"
#include "common/result.h"
#include "engine/back_buffer.h"
#include "engine/checkpoints.h"
#include "engine/line_block.h"
#include "engine/line_reader.h"
#include "engine/line_types.h"
#include "engine/text_encoding.h"

namespace quodex {

// Texts the engine shows.
inline constexpr const char* kMsgOpenFileFirst = "You must open a file first?";
inline constexpr const char* kMsgLineNotFound = "Line could not be found.";
inline constexpr const char* kMsgEndOfFileReached = "You have reached the end of the file.";
inline constexpr const char* kMsgLocateBehindInEditMode =
    "Your currently in edit mode and the line your searching for is back, if you continue the "
    "remainder of the file will be saved and reopened in read mode and your line will be "
    "located. Do you wish to continue?";
// Follows the file's name.
inline constexpr const char* kMsgChangedOnDisk =
    " changed on disk since it was opened. Replace it?";
// A refused save: the cause, then these, then where the output is kept.
inline constexpr const char* kMsgNotSaved = "\n\nThe file was not saved. ";
inline constexpr const char* kMsgOutputComplete = "The edited document is kept in ";
inline constexpr const char* kMsgOutputIncomplete =
    "The part of the edited document written so far is kept in ";

// Where a document from an FTP server lives. The password is kept in memory only.
struct TRemoteFile {
    std::string Host;
    int Port = 21;
    std::string User;
    std::string Password;
    bool Tls = false;
    // The remote folder as the server reported it after the transfer, and the file's name.
    std::string Dir;
    std::string File;
    // The transfer type the document came or went with, used again by FTP Save.
    bool Binary = false;
};

// What every new document takes from the list it is added to.
struct DocumentSettings {
    std::string tempFolder;  // where edit-mode outputs are made
    int ringSize = 10;       // kept prior blocks
    bool crOnly = false;     // a lone CR ends a line too
    LineEndsChoice lineEndSetting = LineEndsChoice::Auto;
    bool trimTrailingSpaces = false;
};

// One document of the block engine: its file, the block of lines in memory and the kept prior
// blocks. Its state is its own: the window, the command line and search move it only through
// the operations below. (What the window shows of it, caret to bookmarks, is the window's.)
//
// The file is read strictly forward in blocks of lines. In edit mode every block the document
// moves past is written to an output file in the temp folder; saving appends the current block
// and the unread rest and puts the output in place of the file. The file itself is never
// written while it is open.
//
// Operations that touch files answer a Result: a Failure carries the system's text (or a
// conversion error) and ends the running command. Messages and questions go through the
// UserInteraction given at construction.
class TQXFile {
  public:
    // A record for fileName; nothing is opened yet.
    TQXFile(UserInteraction& ui, const DocumentSettings& settings, std::string fileName);
    ~TQXFile();
    TQXFile(const TQXFile&) = delete;
    TQXFile& operator=(const TQXFile&) = delete;

    // ---- File identity and mode
    const std::string& Filename() const { return filename_; }
    // Where Save writes: the file itself once it was opened or saved.
    const std::string& SavePath() const { return savePath_; }
    bool IsNewFile() const { return isNewFile_; }
    bool IsSaved() const { return isSaved_; }
    // Opened whole as one block instead of in blocks.
    bool IsSmall() const { return isSmall_; }
    bool EditMode() const { return editMode_; }
    // Edited since it was opened or saved.
    bool IsChanged() const { return isChanged_; }
    void SetChanged(bool changed) { isChanged_ = changed; }
    bool IsRemoteFileOpen() const { return isRemoteFileOpen_; }
    // Set after a download or upload; opening the file again (a local save reopens it) ends
    // the link to the server.
    const TRemoteFile& RemoteFile() const { return remoteFile_; }
    void SetRemoteOrigin(TRemoteFile origin) {
        remoteFile_ = std::move(origin);
        isRemoteFileOpen_ = true;
    }

    // ---- Settings, taken before the file is opened (the trimming at any time)
    void SetSmall(bool small) { isSmall_ = small; }
    LinesCount LinesPerBlock() const { return LinesCount(linesPerBlock_); }
    void SetLinesPerBlock(LinesCount n) { linesPerBlock_ = n.get(); }
    const std::string& TempFolder() const { return tempFolder_; }
    void SetTempFolder(std::string folder) { tempFolder_ = std::move(folder); }
    bool CROnly() const { return crOnly_; }
    // The setting the line ends are chosen by, and the line ends themselves: decided from the
    // file when it is first opened (a new document's from the setting alone) and kept for the
    // document's life, so saving and reopening never changes them.
    LineEndsChoice LineEndSetting() const { return lineEndSetting_; }
    LineEnds LineEnd() const { return lineEnd_; }
    // How the text is shown and typed: found in the first block read (UTF-8 for a new
    // document), changed by the user per document.
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }
    // Every line written to the output (and a new document's file) loses its trailing spaces
    // and tabs.
    bool TrimTrailingSpaces() const { return trimTrailingSpaces_; }
    void SetTrimTrailingSpaces(bool trim) { trimTrailingSpaces_ = trim; }

    // ---- The text in memory and where it stands in the file
    // The current block, or the whole text of a small or new document.
    const LineBlock& Lines() const { return lines_; }
    // The same lines, for the editor's and the scripts' edits.
    LineBlock& EditableLines() { return lines_; }
    // File lines before the shown block.
    LinesCount StartLine() const { return LinesCount(startLine_); }
    // File lines read so far in this pass.
    LinesCount TotalLine() const { return LinesCount(totalLine_); }
    bool InputOpen() const { return inputOpen_; }
    bool EndOfFile() const { return endOfFile_; }
    // The file line a location inside the current block asked for, for the caret.
    std::optional<LineNumber> GotoLine() const {
        return gotoLine_ > 0 ? std::optional<LineNumber>(LineNumber(gotoLine_)) : std::nullopt;
    }
    // The horizontal extent the editor needs, in characters: the longest line seen, plus a
    // margin.
    std::int64_t MaxLineWidth() const { return maxLineWidth_; }
    void UpdateMaxLineWidth(std::string_view line);
    void RecalcMaxLineWidth();

    // ---- Kept blocks
    // How many steps back the shown block is (0: the front block).
    int BackDepth() const { return backDepth_; }
    // How many prior blocks are kept to step back to.
    int KeptBlocks() const { return filledCount_; }
    // The lines of the front block, whichever block is shown, and the file lines before it.
    const LineBlock& FrontLines() const { return backDepth_ > 0 ? frontBuffer_.Lines : lines_; }
    LinesCount FrontStartLine() const {
        return LinesCount(backDepth_ > 0 ? frontBuffer_.StartLine : startLine_);
    }
    // Keeps a copy of the current block in the ring.
    void PushBackBuffer();
    // Shows the kept block one step further back; false when there is none.
    bool Prior();

    // ---- Opening and moving through the file
    // Opens the input (and in edit mode creates the output) and starts a new pass over the
    // file. False only when an existing file cannot be opened (the system's text is shown and
    // the record becomes a new untitled document).
    Result<bool> OpenCurFile(bool edit);
    // Turns the record into a new, empty, untitled document.
    void OpenNew();
    // After OpenCurFile: reads the first block (LinesPerBlock lines) and makes it current.
    Result<bool> ReadFirstBlock();
    // The next n lines become the current block; in edit mode the block left is written to the
    // output first. While a kept block is shown, steps one block forward instead. True when a
    // new current block was made (or a step forward through the kept blocks).
    Result<bool> Next(LinesCount n);
    // File lines first to last (inclusive) become the current block: inside the current block
    // nothing is read and GotoLine names the line for the caret (answer false); ahead, the file
    // is read on; behind, it is read again (in edit mode after the user agrees to a save).
    Result<bool> LocateRange(LineNumber first, LineNumber last);
    // The text form of the two above, as the Goto dialogs and scripts give it: a line count
    // ("50000": the next block) or a range of file lines ("A-B"). writeOut: in edit mode write
    // the block being left first. load: make what was read the current block.
    Result<bool> Locate(std::string_view location, bool writeOut = true, bool load = true);
    // Reads up to n lines; answers how many, and their text (each line followed by its line
    // end).
    Result<LinesCount> GetLines(LinesCount n, std::string& text);
    // Reads lines from the read position up to line last, counted from 1 = the next line;
    // drops (read mode) or writes through (edit mode) those before line first and answers the
    // rest.
    Result<LinesCount> GetSelLines(LineNumber first, LineNumber last, std::string& text);
    // Opens the file again from its start, in edit mode when edit, and reads the block that holds
    // file line `line`: the first block, or a block that starts at that line. Answers false when
    // the file could not be opened again (the record is then a new untitled document).
    Result<bool> ReopenAtLine(bool edit, LineNumber line);

    // ---- Following a file that grows
    enum class Growth { None, Grew, Changed };
    // In read mode, at the last block of the file: when the file grew (the same file, longer),
    // reads the lines appended since into the shown block, up to the block size (a last line
    // the file ended without is read again, with what was appended to it); the lines past a
    // full block wait for Next. Changed when the file is no longer the one opened.
    Result<Growth> FollowGrowth();

    // ---- Passing lines unread
    // Sees the bytes of lines passed without being read into a block, and tells whether it saw
    // what it looks for.
    class BytesWatcher {
      public:
        virtual ~BytesWatcher() = default;
        virtual void Reset() = 0;
        virtual void See(const char* p, std::size_t n) = 0;
        virtual bool Seen() const = 0;
    };
    enum class Pass {
        Passed,      // n lines were passed; more input follows
        Stopped,     // nothing was passed: the watcher saw its bytes, or the input ends there
        NotPossible  // a kept block shown, or no input
    };
    // Passes the next n lines at the speed of a count, showing their bytes to watcher, without
    // making them a block. When the watcher sees what it looks for in them, or the input ends
    // with them, the reader goes back to where it was and nothing is passed: the caller reads
    // that block with Next. In read mode the current block stays, as history, as the block left
    // by a forward location does. In edit mode the current block is written out and kept as
    // history, the lines passed are copied to the output unchanged, and an empty block stands
    // at the read position.
    Result<Pass> PassLinesUnread(LinesCount n, BytesWatcher& watcher);

    // ---- Writing, saving and closing
    // Writes the current block (the front block while a kept block is shown) to the output.
    Status OutputLines();
    // Ends the pass; in edit mode the current block and the unread rest go to the output.
    Status CloseCurFile(bool writeLines);
    // Ends the pass without saving: the output is not completed and is deleted at once.
    Status CloseUnsaved();
    // Writes the document to target and, with reopen, opens target again in edit mode at its
    // first block. False (after telling the user where the edited document was kept) when the
    // output could not be put in place.
    Result<bool> SaveFile(const std::string& target, bool reopen);
    // The edit-mode output, while there is one.
    const std::string& TempFilename() const { return tempFilename_; }
    bool IsTempOpen() const { return isTempOpen_; }
    static std::string MakeTempName(const std::string& folder, const std::string& fileName);
    static std::string TempNameCandidate(const std::string& folder, const std::string& fileName,
                                         long k);
    // Removes the output file once it is closed, unless the user was told it is kept.
    void DeleteTempFile();

    // The size of the reads of the file from the next opening on (for tests, which put the
    // boundaries of the reads everywhere).
    void SetReadChunkSize(std::size_t bytes) { reader_.SetChunkSize(bytes); }
    // Positions of line starts learnt while reading (for tests and diagnostics).
    const Checkpoints& LineCheckpoints() const { return checkpoints_; }
    // The file being read and how, while it is open: what a count of its lines elsewhere
    // needs. In edit mode this is the file on disk, which Goto Line addresses.
    struct InputSource {
        std::string path;
        FileIdentity identity;
        LineRule rule;
    };
    std::optional<InputSource> Input() const;
    // Line starts learnt elsewhere (a count on another thread); kept only when they are of the
    // file as it is read now, by the same rule.
    void LearnLineStarts(const Checkpoints& learnt) { checkpoints_.Merge(learnt); }

  private:
    template <typename Operation>
    auto Guarded(Operation operation) -> Result<decltype(operation())>;

    bool DoOpenCurFile(bool edit);
    bool DoLocate(std::string_view location, bool writeOut, bool load);
    bool DoNext(LineCount n, bool writeOut, bool load);
    bool DoLocateRange(LineCount first, LineCount last, bool writeOut, bool load);
    void DoOutputLines();
    // Copies up to n lines of the input to the output; answers how many.
    LineCount CopyInputToOutput(LineCount n);
    void DoCloseCurFile(bool writeLines);
    bool DoSaveFile(const std::string& target, bool reopen);
    // Whether target may be replaced: when it is the open file and another program changed it
    // since it was opened, the user is asked.
    bool ConfirmTargetUnchanged(const std::string& target);
    bool RefuseSave(const std::string& cause, const char* whatIsKept);
    LineCount ReadLines(LineCount n, LineBlock& into);
    LineCount SelectLines(LineCount startLn, LineCount endLn, LineBlock& into,
                          bool* endMessageShown);
    bool AdoptIncoming(LineCount got, bool load);
    void KeepCurrentBlock();
    TBackBuffer* NextBackBufferSlot();
    void StepForward();
    void ReturnToFrontBlock();
    void NoteWidth(std::size_t longestLine);

    UserInteraction& ui_;

    // File identity and mode
    std::string filename_;
    std::string savePath_;
    bool isNewFile_ = false;
    bool isSaved_ = false;
    bool isSmall_ = false;
    bool editMode_ = false;
    bool isChanged_ = false;
    bool isRemoteFileOpen_ = false;
    TRemoteFile remoteFile_;

    // Settings
    std::string tempFolder_;
    bool crOnly_ = false;
    LineEndsChoice lineEndSetting_ = LineEndsChoice::Auto;
    LineEnds lineEnd_ = LineEnds::CrLf;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool trimTrailingSpaces_ = false;
    LineCount linesPerBlock_ = 10000;
    bool lineEndDecided_ = false;
    bool encodingDecided_ = false;

    // The pass over the file
    LineReader reader_;
    Checkpoints checkpoints_;
    bool inputOpen_ = false;
    LineBlock lines_;
    LineBlock incoming_;  // the block being read, before it replaces lines_
    LineCount startLine_ = 0;
    LineCount totalLine_ = 0;
    bool endOfFile_ = false;
    LineCount gotoLine_ = 0;
    std::int64_t maxLineWidth_ = 80;

    // The ring of kept blocks. The front block while a kept block is shown (backDepth_ > 0),
    // stored with the edits it had when the document stepped back; while the front block
    // itself is shown it is lines_, and this buffer holds nothing of use.
    TBackBuffer frontBuffer_;
    std::vector<TBackBuffer> backBuffers_;  // slots are made as the ring fills
    int ringSize_ = 0;
    int writeIndex_ = -1;
    int readIndex_ = -1;
    int filledCount_ = 0;
    int backDepth_ = 0;

    // The edit-mode output
    OutputWriter output_;
    std::string tempFilename_;
    bool isTempOpen_ = false;
    std::string outputFailure_;  // the first write failure of the output since it was made
    bool keepOutput_ = false;    // the user was told the output stays
};

template <typename Operation>
auto TQXFile::Guarded(Operation operation) -> Result<decltype(operation())> {
    try {
        return operation();
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

}  // namespace quodex
