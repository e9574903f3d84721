#include "app/documents.h"

#include <sys/stat.h>

#include <QApplication>
#include <cctype>
#include <optional>

#include "app/document_tabs.h"
#include "app/file_dialogs.h"
#include "app/file_position_text.h"
#include "app/line_counts.h"
#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/recent_files_menu.h"
#include "app/status_panels.h"
#include "app/wait_cursor.h"
#include "app/window_title.h"
#include "editor/text_editor.h"
#include "engine/long_line_view.h"
#include "options/debug_log.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

constexpr LineCount kWholeFile = 2147483647;

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
const char* MinusOneZero(bool b) {
    return b ? "-1" : "0";
}

// False for any failure of stat, not just a missing file; info is meaningful only after true.
bool Exists(const std::string& path, struct stat* info) {
    return ::stat(path.c_str(), info) == 0;
}

// Looks at the owner's write bit only, not at whether this process may write. A path that does not
// exist is not read-only, so saving under a new name asks nothing.
bool IsReadOnlyFile(const std::string& path) {
    struct stat info {};
    return Exists(path, &info) && !(info.st_mode & S_IWUSR);
}

}  // namespace

Documents::Documents(const Parts& parts, QObject* parent)
    : QObject(parent), parts_(parts), files_(parts.ui), lineCounts_(new LineCounts(this)) {
    files_.CROnly = parts_.options.CRtoCRLF();
    files_.LineEndSetting = parts_.options.LineEndSetting();
    files_.BackBufferCount = parts_.options.BackBufferCount();
    files_.TempFolder = parts_.options.ProgramFolder() + "temp/";
    ApplySettings();
    connect(&parts_.editor, &TextEditor::userEdited, this, &Documents::OnUserEdited);
    connect(lineCounts_, &LineCounts::progressed, this, &Documents::UpdatePosition);
    connect(&parts_.editor, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { UpdatePosition(); });
    connect(&parts_.editor, &TextEditor::keyReleased, this, [this] { UpdatePosition(); });
    connect(&parts_.tabs, &DocumentTabs::tabClicked, this, &Documents::SwitchToTab);
}

Documents::~Documents() = default;

void Documents::Log(const std::string& message) {
    parts_.log.DebugLog(message);
}

void Documents::ShowFailure(const std::string& text) {
    ShowError(parts_.ui, text);
}

// Gives -1 when current_ is null and also when it is no longer in the list; SaveCheck and
// DropFailedOpen use this to see whether current_ can still be used.
int Documents::CurrentIndex() const {
    for (int i = 0; i < files_.Count(); ++i)
        if (files_.Get(i) == current_)
            return i;
    return -1;
}

void Documents::SelectTab(int index) {
    parts_.tabs.setCurrentIndex(index);
}

// Everything of the leaving document that lives only in the editor goes to its record.
void Documents::LeaveCurrent() {
    if (!current_)
        return;
    SyncDocumentText();
    StoreViewState();
    StoreEditorHistory();
}

namespace {

// A project group file, by its extension in any letter case.
bool IsGroupFileName(const std::string& fileName) {
    // For a shorter name size() - 4 would wrap around and substr would throw.
    if (fileName.size() < 4)
        return false;
    std::string extension = fileName.substr(fileName.size() - 4);
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".hwp";
}

}  // namespace

// Returns true only when a record was added and its file opened. False covers a failed opening,
// but also a file that was open already, whose tab is selected instead, and a project group taken
// by groupFileOpener_.
bool Documents::OpenDocument(const std::string& name, bool editMode) {
    Log("Set Current Tab is file is already open");
    // One file, one tab: the name is made absolute, and a file already open under another name
    // (a relative one, a link) is found as well, so two tabs never write one file.
    const std::string fileName = AbsolutePath(name);
    // Stored before the search, because a match goes straight to ShowDocument, which fills the
    // editor with the other document.
    LeaveCurrent();
    for (int i = 0; i < files_.Count(); ++i) {
        if (!files_.Get(i)->IsNewFile() && SameFile(files_.Get(i)->Filename(), fileName)) {
            SelectTab(i);
            ShowDocument();
            UpdateActions();
            FireDocumentEvent(DocumentEvent::TabChange);
            return false;
        }
    }
    if (groupFileOpener_ && IsGroupFileName(fileName) && groupFileOpener_(fileName))
        return false;
    // An untouched new document gives way to the file. SaveCheck asks nothing about it, as it is
    // unchanged. If it was the only document, current_ is null afterwards, and so is previous
    // below.
    if (current_ && current_->IsNewFile() && !current_->IsChanged()) {
        Log("Close unchange new file to open file");
        CloseDocument(true);
    }
    WaitCursor wait;
    // Kept for DropFailedOpen, which goes back to it when the file cannot be opened.
    std::shared_ptr<TQXFile> previous = current_;
    std::shared_ptr<TQXFile> doc = files_.AddFile(fileName);
    // A new record may take the address of one closed before: its view starts afresh.
    views_[doc.get()] = DocumentView{};
    current_ = doc;
    UpdateTitle();

    const bool small = parts_.options.OpenAsSmall(fileName);
    doc->SetSmall(small);
    // For a small file the option decides and the caller's editMode is ignored: with
    // EditSmallFiles() on, it is opened for editing even when reading was asked for.
    bool edit = editMode;
    if (small) {
        edit = parts_.options.EditSmallFiles();
        Log(std::string("OpenFileAsSmall editmode = ") + MinusOneZero(edit));
    } else {
        Log(std::string("OpenFileAsLargge editmode = ") + MinusOneZero(editMode));
    }
    Result<bool> opened = doc->OpenCurFile(edit);
    // Failure comes in two forms: an error brings a text to show, a plain false is dropped without
    // a message.
    if (!opened.ok() || !opened.value()) {
        if (!opened.ok())
            ShowFailure(opened.error());
        DropFailedOpen(doc, previous);
        return false;
    }
    doc->SetLinesPerBlock(LinesCount(small ? kWholeFile : parts_.options.DefaultLineFetch()));
    Result<bool> located = doc->ReadFirstBlock();
    // An error here is only reported: the file is open by now, so the document keeps its tab and
    // is shown with the lines it has.
    if (!located.ok())
        ShowFailure(located.error());
    Log("Set Current Highlighter");

    std::string recentError = parts_.recent.AddCurrentToRecent(doc->Filename());
    if (!recentError.empty())
        ShowFailure(recentError);
    UpdateTitle();
    RebuildTabs();
    Log("Set Current Tab");
    SelectTabOf(fileName);
    // Must be set before ShowDocument, which reads it to choose the wrap mode.
    ViewOf(*doc).WordWrap = parts_.options.AutoWordWrap(fileName);
    ShowDocument();
    FireDocumentEvent(DocumentEvent::Open);
    return true;
}

void Documents::ApplySettings() {
    files_.TrimTrailingSpaces = parts_.options.Controls().cbtrimspaces;
    for (int i = 0; i < files_.Count(); ++i)
        files_.Get(i)->SetTrimTrailingSpaces(files_.TrimTrailingSpaces);
}

void Documents::SwitchToEditMode() {
    if (!current_ || current_->EditMode() || current_->IsNewFile())
        return;
    SyncDocumentText();
    StoreViewState();
    // Asked before anything is reopened, so after a no the document stays in read mode with its
    // edits.
    if (current_->IsChanged() && !ConfirmYesNo(parts_.ui, kMsgSwitchLosesEdits))
        return;
    Log("SwitchToEditMode");
    ReopenCurrent(true);
}

// Asks nothing about unsaved edits and does not copy the editor's text to the record first, so a
// caller has to settle beforehand what becomes of them.
void Documents::ReloadCurrent() {
    if (!current_ || current_->IsNewFile())
        return;
    StoreViewState();
    Log("Reload");
    ReopenCurrent(current_->EditMode());
}

void Documents::ReopenCurrent(bool edit) {
    const std::shared_ptr<TQXFile> doc = current_;
    const LineCount caretLine = doc->StartLine().get() + ViewOf(*doc).CaretY;
    WaitCursor wait;
    Result<bool> reopened = doc->ReopenAtLine(edit, LineNumber(caretLine));
    if (!reopened.ok())
        ShowFailure(reopened.error());
    // The caret stays on its file line; a block that now starts there has it first.
    if (reopened.ok() && reopened.value() && doc->StartLine().get() > 0) {
        DocumentView& view = ViewOf(*doc);
        view.CaretY = caretLine - doc->StartLine().get();
        // The old first visible line and selection were counted from the old block's start and
        // would now point at other lines.
        view.TopLine = 0;
        view.BlockBegin = view.BlockEnd = {};
    }
    RebuildTabs();
    ShowDocument();
    UpdateTitle();
}

// A file that cannot be opened leaves no tab behind: the record goes, and the tab strip and
// the current document stay consistent.
void Documents::DropFailedOpen(const std::shared_ptr<TQXFile>& doc,
                               const std::shared_ptr<TQXFile>& previous) {
    // current_ is still the failed document here, so CurrentIndex() finds its entry. The caller's
    // pointer keeps the record alive after the deletion, and its address still serves to release
    // the editor's side.
    DeleteEntry(CurrentIndex());
    parts_.editor.ReleaseDocumentOf(doc.get());
    current_ = previous;
    if (files_.Count() == 0) {
        // Cleared so that the LeaveCurrent in NewDocument has nothing to store.
        current_.reset();
        NewDocument();
        return;
    }
    // When previous is null or no longer listed, the last document takes its place.
    if (CurrentIndex() < 0)
        current_ = files_.Get(files_.Count() - 1);
    RebuildTabs();
    ShowDocument();
}

bool Documents::ShowOpen(bool editMode, const std::string& subFolder) {
    Log(std::string("ShowOpen Edit=") + TrueFalse(editMode));
    std::string folder;
    if (current_ && !current_->IsNewFile())
        folder = FolderOf(current_->Filename());
    // A given subfolder wins over the folder of the current document.
    if (!subFolder.empty())
        folder = parts_.options.ProgramFolder() + subFolder;
    std::vector<std::string> chosen = parts_.dialogs.OpenFiles(folder);
    // Opened in reverse, so the first file chosen is opened last and, if that succeeds, is the one
    // left showing.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        OpenDocument(*it, editMode);
    Log("ShowOpen Finish");
    return !chosen.empty();
}

void Documents::NewDocument() {
    LeaveCurrent();
    parts_.editor.SetLineNumberBase(0);
    std::shared_ptr<TQXFile> doc = files_.AddNew();
    views_[doc.get()] = DocumentView{};
    current_ = doc;
    doc->SetTempFolder(parts_.options.ProgramFolder());
    doc->SetLinesPerBlock(LinesCount(kWholeFile));
    ViewOf(*doc).WordWrap = true;
    RebuildTabs();
    UpdatePosition();
    SelectTab(files_.Count() - 1);
    ShowDocument();
    FireDocumentEvent(DocumentEvent::Open);
}

bool Documents::SaveDocument(bool reopen, bool saveAs, bool askRemote) {
    if (!current_)
        return false;
    std::shared_ptr<TQXFile> doc = current_;
    if (askRemote && doc->IsRemoteFileOpen() &&
        ConfirmYesNo(parts_.ui,
                     "This file was opened remotely, would you like to save it remotely?")) {
        if (remoteSaver_)
            remoteSaver_();
        return false;
    }
    Log(std::string("Savefile Reopen=") + TrueFalse(reopen));
    if (!doc->EditMode()) {
        Inform(parts_.ui, "The file must be opened in edit mode first?");
        return false;
    }
    std::string target = doc->SavePath();
    if (doc->SavePath().empty() || saveAs || doc->IsNewFile()) {
        std::optional<std::string> chosen =
            parts_.dialogs.SaveFile(FolderOf(doc->SavePath()), FileNameOnly(doc->SavePath()));
        if (!chosen)
            return false;
        target = *chosen;
    }
    if (IsReadOnlyFile(target)) {
        if (!ConfirmYesNo(parts_.ui,
                          "The file your trying to save is marked read only, would you like to "
                          "remove read only marker and save?"))
            return false;
        struct stat info {};
        if (Exists(target, &info))
            ::chmod(target.c_str(), info.st_mode | S_IWUSR);
        if (IsReadOnlyFile(target)) {
            ShowError(parts_.ui, "Unable to remove read only marking");
            return false;
        }
    }
    StoreViewState();
    SyncDocumentText();
    Result<bool> saved = [&] {
        WaitCursor wait;
        return doc->SaveFile(target, reopen);
    }();
    SetModifiedIndicator(doc->IsChanged());
    if (!saved.ok()) {
        ShowFailure(saved.error());
        return false;
    }
    if (!saved.value())
        return false;
    RebuildTabs();
    SelectTabOf(target);
    if (!doc->IsSmall())
        ShowDocument();
    UpdateTitle();
    RestoreViewState();
    FireDocumentEvent(DocumentEvent::Save);
    Log("Savefile Finish");
    return true;
}

// True tells the caller to go on: there was nothing to save, the save worked, or the user chose to
// do without it. With ask false, a changed document in edit mode is saved without a question.
bool Documents::SaveCheck(int index, bool closing, bool ask) {
    Log(std::string("SaveCheck Closing=") + TrueFalse(closing));
    std::shared_ptr<TQXFile> doc = files_.Get(index);
    bool result = true;
    // Edits in a document opened for reading cannot be saved: closing it loses them, so the
    // user is asked first.
    if (!doc->EditMode() && doc->IsChanged() && ask) {
        Log("SaveCheck Finish");
        return ConfirmYesNo(parts_.ui, kMsgReadModeNotSaved);
    }
    if (doc->EditMode() && doc->IsChanged()) {
        Answer answer = Answer::Yes;
        if (ask)
            answer = parts_.ui.ShowMessage(
                "Do you wish to save your changes to \"" + ViewOf(*doc).TabCaption + "\" ?",
                MessageType::Confirmation, MessageButtons::YesNoCancel);
        std::shared_ptr<TQXFile> previous = current_;
        if (answer == Answer::Yes) {
            // SaveDocument works on current_, so doc is made current for the call. The earlier
            // document is put back afterwards, as long as current_ is still in the list.
            current_ = doc;
            // A document about to be closed is saved without being opened again.
            result = SaveDocument(!closing, false, true);
            if (CurrentIndex() >= 0 || !previous)
                current_ = previous;
        } else if (answer == Answer::Cancel) {
            result = false;
        } else if (closing) {
            // After a no, the document is closed here only for a closing call. CloseDocument
            // itself passes closing as false, so it is not entered a second time and does the
            // closing after the true result.
            current_ = doc;
            SelectTab(index);
            CloseDocument(false);
        }
    }
    Log("SaveCheck Finish");
    return result;
}

bool Documents::SaveCheckAll(bool closing, bool ask) {
    const int remembered = CurrentIndex();
    for (int i = 0; i < files_.Count(); ++i) {
        LeaveCurrent();
        SelectTab(i);
        ShowDocument();
        // Closing is passed as false even when all documents are to go: removing one inside the
        // loop would shift the indices of the rest. Nothing is closed until every question is
        // answered, so a cancel leaves all documents open, though those saved before it stay
        // saved.
        if (!SaveCheck(i, false, ask))
            return false;
    }
    if (closing) {
        LeaveCurrent();
        // The editor's documents are found by record address, so they are released while the list
        // still holds the records.
        for (int i = 0; i < files_.Count(); ++i) {
            std::shared_ptr<TQXFile> doc = files_.Get(i);
            (void)doc->CloseUnsaved();
            parts_.editor.ReleaseDocumentOf(doc.get());
        }
        while (files_.Count() > 0)
            DeleteEntry(0);
        current_.reset();
    } else if (remembered >= 0 && remembered < files_.Count()) {
        LeaveCurrent();
        SelectTab(remembered);
        ShowDocument();
    }
    return true;
}

bool Documents::CloseDocument(bool check) {
    WaitCursor wait;
    SyncDocumentText();
    if (!current_)
        return false;
    if (check && !SaveCheck(CurrentIndex(), false, true))
        return false;
    // The index and a pointer of its own are taken before DeleteEntry: the record has to outlive
    // its entry, for releasing the editor's document and for the Close event.
    const int index = CurrentIndex();
    std::shared_ptr<TQXFile> doc = current_;
    // The output of a document closed unsaved is deleted at once, so it is not completed.
    Status closed = doc->CloseUnsaved();
    DeleteEntry(index);
    parts_.editor.ReleaseDocumentOf(doc.get());
    current_.reset();
    // The left neighbour takes over: closing entry 3 shows entry 2, and closing entry 0 shows the
    // one that moved up into its place.
    if (files_.Count() > 0)
        current_ = files_.Get(index > 0 ? index - 1 : 0);
    // Has to come before ShowDocument, which picks the document by the selected tab and would
    // otherwise go by a strip that still holds the closed one.
    RebuildTabs();
    ShowDocument();
    UpdateActions();
    // Closing the only document leaves none current: the event is about the closed one.
    if (!current_)
        eventDocument_ = doc;
    FireDocumentEvent(DocumentEvent::Close);
    eventDocument_.reset();
    // Shown last, when the list, the tabs and the editor agree again.
    if (!closed.ok())
        ShowFailure(closed.error());
    return true;
}

void Documents::ShowDocument() {
    const int tab = parts_.tabs.currentIndex();
    if (tab >= 0 && tab < files_.Count()) {
        current_ = files_.Get(tab);
        UpdateTitle();
    }
    if (!current_)
        return;
    TextEditor& editor = parts_.editor;
    staleShown_ = nullptr;
    lineCounts_->Watch(current_);
    editor.ShowDocumentOf(current_.get());
    editor.SetLineEnds(current_->LineEnd());
    editor.SetSingleByte(current_->Encoding() == TextEncoding::Latin1);
    parts_.status.SetLineEnds(QString::fromUtf8(LineEndsCaption(current_->LineEnd()).data()));
    parts_.status.SetEncoding(QString::fromUtf8(TextEncodingCaption(current_->Encoding()).data()));
    // The editor's document already holds the text unless the engine moved the record
    // (another block, a reopening after a save): only then is it loaded, which also keeps
    // the undo history of a tab that is merely shown again.
    // A line longer than the editor can lay out in time is shown in pieces: the soft line ends
    // between them are not the document's, and its text is joined back without them.
    const std::vector<std::size_t> pieceStarts = PieceStarts(current_->Lines());
    const std::string_view text = current_->Lines().JoinedText();
    const bool pieced = !pieceStarts.empty();
    if (!editor.ShowsDocumentText(text, pieceStarts)) {
        editor.LoadDocumentText(text, pieceStarts);
        editor.SetBookmarks(ViewOf(*current_).Marks.RestoreMarks());
    }
    parts_.status.SetNotice(pieced ? QString::asprintf("Lines longer than %zu bytes are shown in "
                                                       "pieces of about %zu; the file keeps each "
                                                       "line whole.",
                                                       kLongestLineShown, kPieceBytes)
                                   : QString());
    // A kept block is history, already written to the output: edits to it would be lost.
    editor.setReadOnly(current_->BackDepth() > 0);
    editor.SetLineNumberBase(current_->StartLine().get());
    editor.SetScrollWidthChars(current_->MaxLineWidth());
    const auto wrap =
        ViewOf(*current_).WordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone;
    if (editor.wrapMode() != wrap)
        editor.setWrapMode(wrap);
    SetModifiedIndicator(current_->IsChanged());
    UpdateActions();
    RestoreViewState();
}

void Documents::SetCurrentEncoding(TextEncoding encoding) {
    if (!current_ || current_->Encoding() == encoding)
        return;
    // The editor's text is the document's bytes: they are kept, only shown differently.
    SyncDocumentText();
    current_->SetEncoding(encoding);
    parts_.editor.SetSingleByte(encoding == TextEncoding::Latin1);
    parts_.status.SetEncoding(QString::fromUtf8(TextEncodingCaption(encoding).data()));
    UpdateActions();
}

void Documents::SyncDocumentText() {
    TextEditor& editor = parts_.editor;
    if (!current_ || editor.ShownKey() != current_.get() || !editor.TextChangedSinceLoad() ||
        staleShown_ == current_.get())
        return;
    if (editor.HasPieces())
        current_->EditableLines().AssignJoined(editor.JoinedBytes());
    else
        current_->EditableLines().AssignJoined(editor.Bytes());
    editor.MarkSynced();
}

// For a record whose lines no longer match what the editor shows. The editor is made read-only
// because edits to a stale block would not be copied back; the next ShowDocument ends this state.
void Documents::MarkShownBlockStale() {
    if (!current_ || parts_.editor.ShownKey() != current_.get())
        return;
    staleShown_ = current_.get();
    parts_.editor.setReadOnly(true);
}

void Documents::ShowIfStale() {
    if (current_ && staleShown_ == current_.get())
        ShowDocument();
}

void Documents::StoreViewState() {
    if (!current_ || parts_.editor.ShownKey() != current_.get())
        return;
    TextEditor& editor = parts_.editor;
    DocumentView& view = ViewOf(*current_);
    // Places are the document's lines and columns, which a line shown in pieces spans.
    const TextEditor::DocumentPoint caret = editor.PlaceOf(editor.CaretPosition());
    view.CaretY = caret.line + 1;
    view.CaretX = caret.column + 1;
    view.TopLine = editor.firstVisibleLine();
    const TextEditor::DocumentPoint anchor = editor.PlaceOf(editor.Anchor());
    view.BlockBegin = {static_cast<int>(anchor.column), static_cast<int>(anchor.line)};
    view.BlockEnd = {static_cast<int>(caret.column), static_cast<int>(caret.line)};
}

void Documents::RestoreViewState() {
    if (!current_)
        return;
    TextEditor& editor = parts_.editor;
    const DocumentView& view = ViewOf(*current_);
    const int line = static_cast<int>(view.CaretY - 1);
    const int column = static_cast<int>(view.CaretX - 1);
    editor.SetCaretPlace(line, column);
    editor.setFirstVisibleLine(static_cast<int>(view.TopLine));
    const auto& begin = view.BlockBegin;
    const auto& end = view.BlockEnd;
    if (!(begin == end) && end.Line == line && end.Column == column) {
        const long anchor = editor.PositionOfPlace({begin.Line, begin.Column});
        const long caret = editor.PositionOfPlace({line, column});
        editor.SelectRange(anchor, caret);
        editor.setFirstVisibleLine(static_cast<int>(view.TopLine));
    }
    UpdatePosition();
}

// Stores the bookmarks, which ShowDocument puts back when it has to load the text anew.
void Documents::StoreEditorHistory() {
    if (current_ && parts_.editor.ShownKey() == current_.get())
        ViewOf(*current_).Marks.StoreMarks(parts_.editor.Bookmarks());
}

void Documents::RebuildTabs() {
    DocumentTabs& tabs = parts_.tabs;
    tabs.SetShown(files_.Count() > 0);
    // Removing and adding tabs changes the selected one several times; with signals blocked, no
    // receiver sees the half-built strip.
    const QSignalBlocker blocker(tabs);
    while (tabs.count() > 0)
        tabs.removeTab(0);
    for (int i = 0; i < files_.Count(); ++i) {
        TQXFile& doc = *files_.Get(i);
        // The number is the position in the list, so a document without a name in second place is
        // "Untitled1", and it can change when an earlier tab is closed. SaveCheck uses the caption
        // in its question, which is why the padding is added only for the tab.
        ViewOf(doc).TabCaption =
            doc.Filename().empty() ? "Untitled" + std::to_string(i) : FileNameOnly(doc.Filename());
        tabs.addTab(QString::fromStdString(ViewOf(doc).TabCaption + "   "));
        tabs.SetChanged(i, doc.IsChanged());
    }
    // QTabBar selects the first tab added by itself. Without this step ShowDocument would switch
    // to entry 0.
    if (CurrentIndex() >= 0)
        tabs.setCurrentIndex(CurrentIndex());
}

// Compares the names as text, unlike the SameFile test in OpenDocument, so the name must be
// spelled as the record has it. Without a match the selection stays.
bool Documents::SelectTabOf(const std::string& fileName) {
    for (int i = 0; i < files_.Count(); ++i) {
        if (files_.Get(i)->Filename() == fileName) {
            SelectTab(i);
            return true;
        }
    }
    return false;
}

// The read-only mark is read from the disk at each call. With no current document the last title
// stays.
void Documents::UpdateTitle() {
    if (!current_)
        return;
    const std::string& name = current_->Filename();
    title_ = WindowTitle(name, parts_.options.ProgramFolder(), IsReadOnlyFile(name),
                         current_->EditMode());
    emit titleChanged(QString::fromStdString(title_));
}

void Documents::UpdatePosition() {
    const TextEditor::DocumentPoint caret = parts_.editor.PlaceOf(parts_.editor.CaretPosition());
    const LineCount line = caret.line;
    const LineCount column = caret.column;
    // Lines shown to the user are lines of the file, whichever block is shown.
    const LineCount blockStart = current_ ? current_->StartLine().get() : 0;
    parts_.status.SetPosition(blockStart + line + 1, static_cast<int>(column + 1));
    // A small document is all in the editor; one in blocks has its file counted elsewhere.
    std::string inFile;
    if (current_ && current_->IsSmall())
        inFile = FilePositionText(line + 1, parts_.editor.FileLineCount());
    else if (current_)
        inFile = lineCounts_->PositionText(*current_, blockStart + line + 1);
    parts_.status.SetFilePosition(QString::fromStdString(inFile));
}

void Documents::SetModifiedIndicator(bool modified) {
    parts_.status.SetModified(modified);
}

void Documents::OnUserEdited() {
    if (!current_)
        return;
    // Only the first edit has to mark the record and its tab; later ones find the flag set.
    if (!current_->IsChanged()) {
        current_->SetChanged(true);
        const int index = CurrentIndex();
        if (index >= 0)
            parts_.tabs.SetChanged(index, true);
    }
    SetModifiedIndicator(true);
    UpdatePosition();
    parts_.status.SetHighlighterName(QString());
    // The editor reports the edit before it makes it: the event waits until it is made, and
    // the edits of one command (a paste, a replace all) wait together.
    if (changePending_)
        return;
    changePending_ = true;
    // As this is the context object, Qt drops the queued call if it is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the event goes out, so an edit made by one of its receivers queues an
            // event of its own.
            changePending_ = false;
            FireDocumentEvent(DocumentEvent::Change);
        },
        Qt::QueuedConnection);
}

void Documents::FireDocumentEvent(DocumentEvent kind) {
    emit documentEvent(kind);
}

void Documents::SwitchToTab(int index) {
    if (index < 0 || index >= files_.Count())
        return;
    {
        WaitCursor wait;
        LeaveCurrent();
    }
    SelectTab(index);
    Log("Set Current Memo");
    ShowDocument();
    Log("Set Current Highlighter");
    UpdateActions();
    FireDocumentEvent(DocumentEvent::TabChange);
}

void Documents::StepTab(int delta) {
    const int count = files_.Count();
    if (count == 0)
        return;
    WaitCursor wait;
    LeaveCurrent();
    // In C++ the remainder of a negative number is negative, so count is added and the remainder
    // taken again. With 4 tabs, a step of -1 from tab 0 gives -1, then 3, the last tab; +1 from
    // tab 3 gives 0.
    const int index = ((parts_.tabs.currentIndex() + delta) % count + count) % count;
    SelectTab(index);
    ShowDocument();
    UpdateActions();
    FireDocumentEvent(DocumentEvent::TabChange);
}

// The view and the line counts are found by record address, so they go first, while the list still
// holds the record. The index is not checked and must be that of an entry.
void Documents::DeleteEntry(int index) {
    views_.erase(files_.Get(index).get());
    lineCounts_->Forget(files_.Get(index).get());
    files_.Delete(index);
}

}  // namespace quodex::gui
