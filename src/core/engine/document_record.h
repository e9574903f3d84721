#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_interaction.h"
#include "common/output_writer.h"
#include "common/result.h"
#include "engine/back_buffer.h"
#include "engine/checkpoints.h"
#include "engine/edit_mark.h"
#include "engine/line_block.h"
#include "engine/line_reader.h"
#include "engine/line_types.h"
#include "engine/remote_file.h"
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

// One document: the file state of the block engine, the text in memory and the view state
// the main window keeps for the tab.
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
    TQXFile(UserInteraction& ui, int ringSize);
    ~TQXFile();
    TQXFile(const TQXFile&) = delete;
    TQXFile& operator=(const TQXFile&) = delete;

    // ---- File identity and mode
    std::string Filename;
    std::string SavePath;
    bool IsNewFile = false;
    bool IsSaved = false;
    bool IsSmall = false;
    bool EditMode = false;
    bool IsChanged = false;
    std::string TabCaption;

    // ---- Block engine state
    bool InputOpen = false;
    bool IsTempOpen = false;
    std::string TempFolder;
    std::string TempFilename;
    bool CROnly = false;
    // The setting the line ends are chosen by, and the line ends themselves: decided from the
    // file when it is first opened (a new document's from the setting alone) and kept for the
    // document's life, so saving and reopening never changes them.
    LineEndsChoice LineEndSetting = LineEndsChoice::Auto;
    LineEnds LineEnd = LineEnds::CrLf;
    // How the text is shown and typed: found in the first block read (UTF-8 for a new
    // document), changed by the user per document.
    TextEncoding Encoding = TextEncoding::Utf8;
    // Every line written to the output (and a new document's file) loses its trailing spaces
    // and tabs.
    bool TrimTrailingSpaces = false;
    LineCount LinesPerBlock = 10000;
    // The text in memory: the current block, or the whole text of a small or new document.
    LineBlock Lines;
    LineCount StartLine = 0;
    LineCount TotalLine = 0;
    bool EndOfFile = false;
    // The front block while a kept block is shown (BackDepth > 0), stored with the edits it had
    // when the document stepped back. While the front block itself is shown it is Lines, and
    // this buffer holds nothing of use: see FrontLines().
    TBackBuffer FrontBuffer;
    std::vector<TBackBuffer> BackBuffers;  // slots are made as the ring fills
    int RingSize = 0;
    int WriteIndex = -1;
    int ReadIndex = -1;
    int FilledCount = 0;
    int BackDepth = 0;
    LineCount GotoLine = 0;
    LineCount MaxLineWidth = 80;

    // ---- Remote origin
    TRemoteFile RemoteFile;
    bool IsRemoteFileOpen = false;

    // ---- View state, kept while the tab is not shown
    struct Position {
        LineCount Column = 0;
        LineCount Line = 0;
        bool operator==(const Position&) const = default;
    };
    LineCount CaretX = 1;
    LineCount CaretY = 1;
    LineCount TopLine = 0;
    Position BlockBegin;
    Position BlockEnd;
    std::any UndoList;  // the editor's own histories, held unchanged
    std::any RedoList;
    std::map<std::string, TEdtMark> Marks;  // keyed by the bookmark number in decimal
    bool WordWrap = false;
    std::vector<std::string> ShownToolbars;
    bool HighlighterOn = false;
    std::any Highlighter;      // one of the configuration's built-in highlighters, or empty
    std::any UserHighlighter;  // the user-definable highlighter owned by the record
    bool UsesUserHighlighter = false;
    std::string HighlighterName;
    std::string HighlighterSourceName;
    bool HighlighterChosen = false;
    bool HighlighterFixed = false;

    // ---- Block operations
    // Opens the input (and in edit mode creates the output) and starts a new pass over the
    // file. False only when an existing file cannot be opened (the system's text is shown and
    // the record becomes a new untitled document).
    Result<bool> OpenCurFile(bool edit);
    // Turns the record into a new, empty, untitled document.
    void OpenNew();
    // Reads up to n lines; answers how many, and their text (each line followed by its line
    // end).
    Result<LineCount> GetLines(LineCount n, std::string& text);
    // Moves the document: location is a line count ("50000": the next block) or a range of file
    // lines ("A-B"). writeOut: in edit mode write the block being left first. load: make what
    // was read the current block. True when a new current block was made (or a step forward
    // through the kept blocks). A range inside the current block answers false with GotoLine
    // naming the line for the caret.
    Result<bool> Locate(std::string_view location, bool writeOut, bool load);
    Result<bool> Next(LineCount n);
    // Writes the current block (the front block while a kept block is shown) to the output.
    Status OutputLines();
    // Ends the pass; in edit mode the current block and the unread rest go to the output.
    Status CloseCurFile(bool writeLines);
    // Writes the document to target and, with reopen, opens target again in edit mode at its
    // first block. False (after telling the user where the edited document was kept) when the
    // output could not be put in place.
    Result<bool> SaveFile(const std::string& target, bool reopen);
    static std::string MakeTempName(const std::string& folder, const std::string& fileName);
    static std::string TempNameCandidate(const std::string& folder, const std::string& fileName,
                                         long k);
    // Removes the output file once it is closed, unless the user was told it is kept.
    void DeleteTempFile();

    // Opens the file again from its start, in edit mode when edit, and reads the block that holds
    // file line `line`: the first block, or a block that starts at that line. Answers false when
    // the file could not be opened again (the record is then a new untitled document).
    Result<bool> ReopenAtLine(bool edit, LineCount line);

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
    Result<Pass> PassLinesUnread(LineCount n, BytesWatcher& watcher);

    // ---- Kept blocks
    // Keeps a copy of the current block in the ring.
    void PushBackBuffer();
    // Shows the kept block one step further back; false when there is none.
    bool Prior();

    // ---- Line location
    // Reads endLn lines from the read position, drops (read mode) or writes through (edit
    // mode) the first startLn - 1 and keeps the rest; both counted from 1 = the next line.
    Result<LineCount> GetSelLines(LineCount startLn, LineCount endLn, std::string& text);

    // ---- Small operations on the text and view state
    // Lines, each followed by the document's line end.
    std::string_view GetText() const { return Lines.Text(); }
    // The lines of the front block, whichever block is shown.
    const LineBlock& FrontLines() const { return BackDepth > 0 ? FrontBuffer.Lines : Lines; }
    void UpdateMaxLineWidth(std::string_view line);
    void RecalcMaxLineWidth();
    void SetWordWrap(bool on) { WordWrap = on; }
    void AddMark(const TEdtMark& mark);
    void DeleteMark(const TEdtMark& mark);
    void StoreMarks(const std::vector<TEdtMark>& editorMarks);
    // The marks the editor is to show, after clearing its own.
    std::vector<TEdtMark> RestoreMarks() const;

    // The size of the reads of the file from the next opening on (for tests, which put the
    // boundaries of the reads everywhere).
    void SetReadChunkSize(std::size_t bytes) { reader_.SetChunkSize(bytes); }

    // Positions of line starts learnt while reading (for tests and diagnostics).
    const Checkpoints& LineCheckpoints() const { return checkpoints_; }

  private:
    template <typename Operation>
    auto Guarded(Operation operation) -> Result<decltype(operation())>;

    bool DoOpenCurFile(bool edit);
    bool DoLocate(std::string_view location, bool writeOut, bool load);
    bool LocateRange(LineCount first, LineCount last, bool writeOut, bool load);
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
    LineReader reader_;
    OutputWriter output_;
    std::string outputFailure_;  // the first write failure of the output since it was made
    bool keepOutput_ = false;    // the user was told the output stays
    bool lineEndDecided_ = false;
    bool encodingDecided_ = false;
    Checkpoints checkpoints_;
    LineBlock incoming_;  // the block being read, before it replaces Lines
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
