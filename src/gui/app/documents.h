#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/document_view.h"
#include "engine/document_list.h"

namespace quodex {
class Tfopts;
class DebugLogger;
}  // namespace quodex

namespace quodex::gui {

class LineCounts;

class DocumentTabs;
class FileDialogs;
class RecentFilesMenu;
class StatusPanels;
class TextEditor;

enum class DocumentEvent { Open, Save, Close, Change, TabChange };

// Asked before a changed document opened for reading is closed.
inline constexpr const char* kMsgReadModeNotSaved =
    "The file was not opened in edit mode and will not be saved. Do you still want to close?";
// Asked before a changed document opened for reading is opened again for editing.
inline constexpr const char* kMsgSwitchLosesEdits =
    "The changes made to this document were made in read mode and cannot be kept. Reopen it in "
    "edit mode without them?";

// The open documents and the one editor they share: which document is current, how text and
// view state move between the editor and the record, and the open, save and close flows with
// their questions. The editor keeps one Scintilla document per record (text, undo history,
// markers); the record's Lines follow the editor's text lazily, whenever something reads them.
class Documents : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        Tfopts& options;
        UserInteraction& ui;
        FileDialogs& dialogs;
        DebugLogger& log;
        TextEditor& editor;
        DocumentTabs& tabs;
        StatusPanels& status;
        RecentFilesMenu& recent;
    };
    explicit Documents(const Parts& parts, QObject* parent = nullptr);
    ~Documents() override;

    TQXFiles& Files() { return files_; }
    const std::shared_ptr<TQXFile>& Current() const { return current_; }
    int CurrentIndex() const;
    // What the window shows of doc (made on first use; dropped when its tab closes).
    DocumentView& ViewOf(const TQXFile& doc) { return views_[&doc]; }
    int Count() const { return files_.Count(); }

    bool OpenDocument(const std::string& fileName, bool editMode);
    // Who takes a project group file (".hwp") opened as a document: true when it took it; a
    // file it does not take opens as text.
    void SetGroupFileOpener(std::function<bool(const std::string&)> opener) {
        groupFileOpener_ = std::move(opener);
    }
    bool OpenDocumentByName(const std::string& fileName) { return OpenDocument(fileName, false); }
    bool ShowOpen(bool editMode, const std::string& subFolder = std::string());
    void NewDocument();
    bool SaveDocument(bool reopen, bool saveAs, bool askRemote);
    // What a Save of a document from an FTP server runs instead, when the user wants it saved
    // there.
    void SetRemoteSaver(std::function<void()> saver) { remoteSaver_ = std::move(saver); }
    bool SaveCheck(int index, bool closing, bool ask);
    bool SaveCheckAll(bool closing, bool ask);
    bool CloseDocument(bool check);
    // Takes the document settings of the configuration (for open documents too).
    void ApplySettings();
    // Shows the current document's bytes in encoding from now on; its bytes stay as they are.
    void SetCurrentEncoding(TextEncoding encoding);
    // Opens the current document's file again in edit mode, in the same tab, at the caret's
    // file line (asking first when the document was changed in read mode).
    void SwitchToEditMode();
    // Opens the current document's file again at the caret's file line, in the same mode; what
    // was not saved goes (the caller asked).
    void ReloadCurrent();

    void ShowDocument();
    void SyncDocumentText();
    // The current record moved to another block behind the editor's back (a script walking
    // the file): the editor keeps the old block, read-only, until ShowIfStale or ShowDocument
    // loads the new one, so a walk does not pay an editor load per block. The old text is
    // never copied back over the new block.
    void MarkShownBlockStale();
    void ShowIfStale();
    void StoreViewState();
    void RestoreViewState();
    void StoreEditorHistory();
    void RebuildTabs();
    bool SelectTabOf(const std::string& fileName);
    void UpdateTitle();
    void UpdatePosition();
    void SetModifiedIndicator(bool modified);
    void UpdateActions() { emit actionsChanged(); }
    void FireDocumentEvent(DocumentEvent kind);
    // The document the event being delivered is about: the current one, except for the Close
    // of the only document, which is about the closed document (there is no current one then).
    // Valid while documentEvent is delivered.
    const std::shared_ptr<TQXFile>& EventDocument() const {
        return eventDocument_ ? eventDocument_ : current_;
    }

    // A tab chosen by a click, by Next Tab (+1) or Previous Tab (-1).
    void SwitchToTab(int index);
    void StepTab(int delta);

    std::string Title() const { return title_; }

  signals:
    // Open, Save, Close and TabChange when they are done; Change once the edit it reports is
    // in the text (the editor reports an edit just before making it), so a listener reads the
    // text as changed. Edits made together by one command give one Change.
    void documentEvent(quodex::gui::DocumentEvent kind);
    void titleChanged(const QString& title);
    void actionsChanged();

  private:
    void OnUserEdited();
    void LeaveCurrent();
    // Opens the current document's file again, in edit mode when edit, at the caret's file line.
    void ReopenCurrent(bool edit);
    void SelectTab(int index);
    void DropFailedOpen(const std::shared_ptr<TQXFile>& doc,
                        const std::shared_ptr<TQXFile>& previous);
    void ShowFailure(const std::string& text);
    // Removes the document at index from the list, with its view state.
    void DeleteEntry(int index);
    void Log(const std::string& message);
    std::function<void()> remoteSaver_;

    Parts parts_;
    TQXFiles files_;
    std::function<bool(const std::string&)> groupFileOpener_;
    std::shared_ptr<TQXFile> current_;
    std::string title_;
    const TQXFile* staleShown_ = nullptr;
    // The closed document while the Close of the only document is delivered.
    std::shared_ptr<TQXFile> eventDocument_;
    bool changePending_ = false;
    std::map<const TQXFile*, DocumentView> views_;
    LineCounts* lineCounts_;  // a child
};

}  // namespace quodex::gui
