#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

#include "app/command_context.h"
#include "app/progress_throttle.h"

namespace quodex {
class SearchRun;
class SessionStore;
}  // namespace quodex

namespace quodex::gui {

class GridCommands;
class HighlighterCommands;
class KeystrokeMacros;
class PrintCommands;
class ScriptEngine;
class TQuodexFile;
class TextEditor;

// The commands of other subsystems the editor object forwards to; either may be missing.
struct ScriptServices {
    SearchRun* search = nullptr;
    GridCommands* grids = nullptr;
    KeystrokeMacros* keys = nullptr;
    HighlighterCommands* highlighters = nullptr;
    PrintCommands* printing = nullptr;
};

// Quodex in scripts: the editor object. Each member does what the user would do with the menu,
// on the window's documents and editor. Indexed properties are invokables whose put takes the
// value last: Quodex.Session("A", 5), Quodex.Session("A"), Quodex.Files(0). A member whose
// feature is not in this build fails with "<member> is not available in this build".
class TQuodexor : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CaretX READ CaretX WRITE SetCaretX)
    Q_PROPERTY(int CaretY READ CaretY WRITE SetCaretY)
    Q_PROPERTY(int FileCount READ FileCount)
    Q_PROPERTY(QObject* CurrentFile READ CurrentFile)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(int Build READ Build)
    Q_PROPERTY(QString SelectedText READ SelectedText WRITE SetSelectedText)
    Q_PROPERTY(QString WorkingDirectory READ WorkingDirectory)

  public:
    // resultLog takes each ResultLog line; workingFolder is the script's own folder (empty for
    // a script without a file).
    TQuodexor(CommandContext& context, ScriptServices services, SessionStore& session,
              ScriptEngine& engine, std::function<void(const std::string&)> resultLog,
              std::string workingFolder);
    // The progress window goes with its object.
    ~TQuodexor() override;

    int CaretX() const;
    void SetCaretX(int x);
    int CaretY() const;
    void SetCaretY(int y);
    int FileCount() const;
    QObject* CurrentFile();
    QString Version() const;
    int Build() const;
    QString SelectedText() const;
    void SetSelectedText(const QString& text);
    QString WorkingDirectory() const;

    Q_INVOKABLE void ResultLog(const QString& text);
    Q_INVOKABLE QObject* Files(int index);
    Q_INVOKABLE void Update();
    Q_INVOKABLE void Save();
    Q_INVOKABLE void Open(const QString& filename);
    Q_INVOKABLE void New();
    Q_INVOKABLE void SetCurrentFile(const QString& filename);
    Q_INVOKABLE void BlockBegin(int x, int y);
    Q_INVOKABLE void BlockEnd(int x, int y);
    Q_INVOKABLE void ShowMessage(const QString& msg);
    Q_INVOKABLE QString InputBox(const QString& title, const QString& prompt,
                                 const QString& defvalue);
    Q_INVOKABLE void RefreshDisplay();
    Q_INVOKABLE bool MessageDialog(const QString& msgtext, int dlgtype);
    Q_INVOKABLE QVariant Session(const QString& name, const QVariant& value = QVariant());
    static constexpr const char* kSessionPlainValuesText =
        "Session stores only strings, numbers, booleans and null";

    // Not in this build yet.
    Q_INVOKABLE void ShowHelp(const QString& helpfile, const QString& search);
    Q_INVOKABLE void ToggleProjectWin();
    Q_INVOKABLE void Print();
    Q_INVOKABLE void Run();
    Q_INVOKABLE void SetHighlighter(const QString& name);
    Q_INVOKABLE void SpellCheck();
    Q_INVOKABLE void FTPOpen() { RunCommand("aftpOpen", "FTPOpen"); }
    Q_INVOKABLE void FTPSave() { RunCommand("aFTPSave", "FTPSave"); }
    Q_INVOKABLE void FTPSaveAs() { RunCommand("aFtpSaveAs", "FTPSaveAs"); }
    Q_INVOKABLE void RecKeys();
    Q_INVOKABLE void PlayKeys();
    Q_INVOKABLE void StopKeys();
    Q_INVOKABLE void SaveKeys(const QString& filename);
    Q_INVOKABLE void OpenKeys(const QString& filename);
    Q_INVOKABLE void PrintPreview();
    Q_INVOKABLE void Find(const QString& text);
    Q_INVOKABLE void Replace(const QString& findText, const QString& replaceText, bool all);
    Q_INVOKABLE bool ProcessStatus(const QString& status, int progress, int max);
    Q_INVOKABLE void ProcessStart(const QString& title);
    Q_INVOKABLE void ProcessEnd();
    Q_INVOKABLE void ViewAsGrid(const QString& delimiter, bool firstCols);

  private:
    void Unavailable(const char* member);
    // Runs the window's command id, as its menu entry does; a command not in this build fails
    // as Unavailable.
    void RunCommand(const char* id, const char* member);
    // The editor, showing the current document's block as the record now holds it.
    TextEditor& Editor() const;
    TQuodexFile* FileObject(int index);
    // Moves the selection's anchor (begin) or caret (end) to column x of line y, from 1.
    void SetSelectionEnd(bool begin, int x, int y);

    CommandContext& context_;
    ScriptServices services_;
    SessionStore& session_;
    ScriptEngine& engine_;
    std::function<void(const std::string&)> resultLog_;
    std::string workingFolder_;
    // This object's progress window, made by the first ProcessStart or ProcessStatus.
    std::optional<ProgressThrottle> progress_;
    bool progressShown_ = false;
};

}  // namespace quodex::gui
