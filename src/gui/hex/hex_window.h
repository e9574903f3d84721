#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "hex/byte_store.h"
#include "hex/hex_print.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPrinter;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class DialogRunner;
class FileDialogs;
class HexView;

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

    HexWindow(UserInteraction& ui, FileDialogs& fileDialogs, DialogRunner& dialogs,
              QWidget* parent = nullptr);
    ~HexWindow() override;
    void SetLinks(Links links) { links_ = std::move(links); }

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
    void RunFile();
    // "Print P&review", "&Print", "Printer Setup...": the selection or all the data.
    void PrintPreview();
    void Print();
    void PrinterSetup();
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
    QString findText_;
    QString replaceText_;
    bool findHexBytes_ = false;
};

}  // namespace quodex::gui
