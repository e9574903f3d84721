#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/document_record.h"
#include "hex/byte_store.h"
#include "hex/hex_print.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPrinter;
class QToolBar;

namespace quodex {
class DebugLogger;
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

class DialogRunner;
class FileDialogs;
class HexView;
class MailSender;

// The hex window: one file, or a block of text, shown and edited as bytes, with its own file,
// edit and search commands. It serves as the "Hex View" pane beside the editor and as the
// stand-alone window of hex mode. Its data is a ByteStore, so a file of any size opens at once.
class HexWindow : public QMainWindow {
    Q_OBJECT
  public:
    struct Links {
        // The Save command: true when the main window saved the data itself.
        std::function<bool()> save;
        // "Close Window": the main window hides the pane.
        std::function<void()> close;
        // "Switch to Text Mode" and "Open as Text...".
        std::function<void(const std::string& file)> textMode;
        std::function<bool()> openAsText;
        // "Repository": the code repository, linked to this window.
        std::function<void()> repository;
    };

    // What the hex window uses of the program around it; each may be missing (then its
    // commands say they are not available).
    struct Services {
        Tfopts* settings = nullptr;  // the fHexEdit section: the ruler and the user tool bar
        DebugLogger* log = nullptr;
        MailSender* mail = nullptr;
        std::function<void()> options;
        std::function<void()> about;
        // Opens the manual at a page ("index.html", "tutorials.html").
        std::function<void(const std::string& topic)> help;
        std::function<void(const std::string& address)> openUrl;
        // The calendar: the chosen day as text, nothing when cancelled.
        std::function<std::optional<std::string>()> calendar;
    };

    HexWindow(UserInteraction& ui, FileDialogs& fileDialogs, DialogRunner& dialogs,
              QWidget* parent = nullptr);
    ~HexWindow() override;
    void SetLinks(Links links) { links_ = std::move(links); }
    // Gives the window its services and restores the ruler and the user tool bar as they were.
    void SetServices(Services services);

    // New empty data named "Untitled".
    void NewData();
    // Bytes in memory (a block of text), as new data.
    void ShowBytes(const std::string& bytes);
    // Opens the file at path; with askSave the save question comes first. False when it did
    // not open (missing, cancelled, unreadable).
    bool OpenFile(const std::string& path, bool askSave);
    // The save question when the data is modified: false when the user cancelled.
    bool SaveQuestion();
    // Writes the data to its file (new data asks for a name); false when not saved.
    bool SaveData();
    bool SaveDataAs();
    bool Modified() const;

    const std::string& FileName() const { return fileName_; }
    bool IsNewData() const { return newData_; }
    QString Caption() const;
    HexView& View() { return *view_; }
    ByteStore& Store() { return *store_; }
    QAction* Command(const char* id) const;

    void Find();
    void FindNext();
    void Replace();
    void InsertAsciiCode();
    void InsertDate();
    // "As &Text", "As &Hex", "As &Attachment".
    enum class MailForm { Text, Hex, Attachment };
    void Email(MailForm form);
    // "Customize Toolbar": which commands the user tool bar holds, kept in "usrhxact.atb".
    void CustomizeUserToolbar();
    QToolBar& UserToolbar() { return *userToolbar_; }
    void RunFile();
    // "Print P&review", "&Print", "Printer Setup...": the selection or all the data.
    void PrintPreview();
    void Print();
    void PrinterSetup();
    // "FTP Open...", "FTP Save", "FTP Save As...": the transfer dialog for this window's file,
    // which remembers the server it came from or went to.
    void FtpOpen();
    void FtpSave();
    void FtpSaveAs();
    const std::optional<TRemoteFile>& RemoteOrigin() const { return remote_; }
    // What the repository takes from this window and puts into it: the selection as
    // hexadecimal digits, and digits decoded into bytes that replace the selection.
    std::string SelectionForRepository() const;
    void InsertFromRepository(const std::string& digits);

  signals:
    void captionChanged(const QString& caption);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCommands();
    void BuildServiceCommands(QMenu* tools);
    void FillUserToolbar(const std::vector<std::string>& ids);
    void Log(const std::string& text);
    // The ruler's and the user tool bar's visibility, written back when the window goes.
    void SaveSettings();
    bool AskToSave();
    // The command on the key of event, when one of this window's has it.
    QAction* CommandForKey(const QKeyEvent& event) const;
    QAction* Add(QMenu* menu, const char* id, const QString& caption, const QKeySequence& key,
                 std::function<void()> run);
    void UseStore(std::unique_ptr<ByteStore> store, const std::string& fileName, bool newData);
    void UpdateCaption();
    bool WriteTo(const std::string& path);
    // Searches the last find text from the end of the selection; true when found (selected).
    bool SearchNext(bool sayNotFound);
    std::vector<std::uint8_t> Pattern() const;
    void NotAvailable(const QString& command);
    HexPrintJob PrintJob(bool selectionOnly) const;
    QPrinter& Printer();
    // What text typed by the user stands for in the data.
    std::vector<std::uint8_t> TypedBytes(const QString& text) const;
    // Shows a failed edit's text; true when it succeeded.
    bool Check(const Status& status);

    UserInteraction& ui_;
    FileDialogs& fileDialogs_;
    DialogRunner& dialogs_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ByteStore> store_;
    HexView* view_;
    std::string fileName_;
    bool newData_ = true;
    Links links_;
    Services services_;
    QToolBar* userToolbar_ = nullptr;
    QString findText_;
    QString replaceText_;
    bool findHexBytes_ = false;
    std::optional<TRemoteFile> remote_;
};

}  // namespace quodex::gui
