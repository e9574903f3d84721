#pragma once

#include <functional>

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/documents.h"
#include "options/debug_log.h"

class QSplitter;
class QToolBar;

namespace quodex {
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

class BlockNavigator;
class ChangedOnDiskBar;
class CommandRegistry;
class DocumentTabs;
class FileDialogs;
class AdditionalHelpMenu;
class RecentFilesMenu;
class SidePanel;
class StatusPanels;
class TextEditor;
class ToolsPanel;

// The main window: the editor shared by the documents, the tab strip, the tools panel and the
// status bar, and its life from creation to exit. The commands live with their subsystems and
// are installed from outside (assembly.h), over the window's parts rather than the window.
class TfQXEdit : public QMainWindow {
    Q_OBJECT
  public:
    TfQXEdit(Tfopts& options, UserInteraction& ui, FileDialogs& dialogs);
    ~TfQXEdit() override;

    // The command line as one string, program path first; handled by the start-up routine.
    void SetCommandLine(const std::string& commandLine) { commandLine_ = commandLine; }
    // The start-up routine; runs once, when the window is first shown.
    void StartUp();
    // What " /p " does with the document it opened: print it all, without asking.
    void SetDocumentPrinter(std::function<void()> print) { printDocument_ = std::move(print); }

    Tfopts& Options() { return options_; }
    UserInteraction& Interaction() { return ui_; }
    FileDialogs& Dialogs() { return dialogs_; }
    Documents& Docs() { return *documents_; }
    TextEditor& Editor() { return *editor_; }
    DocumentTabs& Tabs() { return *tabs_; }
    ChangedOnDiskBar& ChangedOnDisk() { return *changedOnDisk_; }
    StatusPanels& Status() { return *status_; }
    ToolsPanel& Tools() { return *tools_; }
    SidePanel& Side() { return *side_; }
    CommandRegistry& Commands() { return *commands_; }
    RecentFilesMenu& Recent() { return *recent_; }
    BlockNavigator& Navigator() { return *navigator_; }
    AdditionalHelpMenu& AdditionalHelp() { return *additionalHelp_; }
    QToolBar* MainToolbar() { return mainToolbar_; }
    QToolBar* EditToolbar() { return editToolbar_; }
    QToolBar* MacroToolbar() { return macroToolbar_; }
    QWidget* RulerPanel() { return ruler_; }
    // The pane right of the editor that shows a viewer (the hex view), and its splitter.
    QWidget& ViewerPane() { return *viewerPane_; }
    QSplitter& ViewerSplitter() { return *viewerSplitter_; }
    const std::string& HelpFile() const { return helpFile_; }
    const std::string& ScriptingHelpFile() const { return scriptingHelpFile_; }

    // What the window does as a whole; the commands reach the same parts through their
    // CommandContext instead.
    bool OpenDocument(const std::string& fileName, bool editMode) {
        return documents_->OpenDocument(fileName, editMode);
    }
    void NewDocument() { documents_->NewDocument(); }
    void GotoLineNumber(const std::string& text);
    DebugLogger& Logger() { return logger_; }
    // The configuration's editor and document settings, onto the editor and every document.
    void ApplyEditorSettings();
    // Makes the program the desktop's default application for files with extension (".log").
    void AssociateExtension(const std::string& extension);
    // Files dropped from the desktop, in the order dropped.
    void DropFiles(const std::vector<std::string>& files);
    void DockToolWindow(QWidget* window);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void FormCreate();
    void HandleCommandLine();
    // A tab's close button or a middle click: that tab's document closes as Close closes the
    // current one, with its save question.
    void CloseTab(int index);
    void WriteSettingsAtExit();

    Tfopts& options_;
    UserInteraction& ui_;
    FileDialogs& dialogs_;
    DebugLogger logger_;
    std::function<void()> printDocument_;
    CommandRegistry* commands_;
    TextEditor* editor_;
    DocumentTabs* tabs_;
    ChangedOnDiskBar* changedOnDisk_;
    ToolsPanel* tools_;
    SidePanel* side_;
    QSplitter* viewerSplitter_;
    QWidget* viewerPane_;
    QWidget* ruler_;
    QToolBar* mainToolbar_;
    QToolBar* editToolbar_;
    QToolBar* macroToolbar_;
    std::unique_ptr<StatusPanels> status_;
    RecentFilesMenu* recent_;
    AdditionalHelpMenu* additionalHelp_;
    Documents* documents_;
    BlockNavigator* navigator_;
    std::string commandLine_;
    std::string helpFile_;
    std::string scriptingHelpFile_;
    bool startedUp_ = false;
    bool ending_ = false;
};

}  // namespace quodex::gui
