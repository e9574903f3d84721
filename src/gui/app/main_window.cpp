/*
 * Builds the main window and carries it from start to exit. The constructor lays out the widgets,
 * passes references to them to the document, navigation and disk watching objects, connects the
 * signals and restores size and place. The first show event runs StartUp, which restores the bars,
 * applies the settings and acts on the command line, so SetCommandLine must be called before the
 * window is shown. Closing passes the save check in closeEvent, and the destructor writes the
 * settings. Dropped, recent and command-line files all open through documents_.
 */
#include "app/main_window.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>

#include "app/additional_help_menu.h"
#include "app/block_navigator.h"
#include "app/changed_on_disk_bar.h"
#include "app/command_ids.h"
#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/desktop_association.h"
#include "app/disk_watch.h"
#include "app/document_tabs.h"
#include "app/file_dialogs.h"
#include "app/icon_theme.h"
#include "app/program_folder.h"
#include "app/recent_files_menu.h"
#include "app/side_panel.h"
#include "app/status_panels.h"
#include "app/tools_panel.h"
#include "app/window_title.h"
#include "editor/text_editor.h"
#include "options/editor_settings.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// Settings section for the window's size, place and bars; reading and writing share it, so a new
// name would lose the stored values.
constexpr const char* kWindowSection = "fQXEdit";

}  // namespace

TfQXEdit::TfQXEdit(Tfopts& options, UserInteraction& ui, FileDialogs& dialogs)
    : options_(options), ui_(ui), dialogs_(dialogs), logger_(options) {
    setObjectName(kWindowSection);
    setAcceptDrops(true);
    // Comes before ProgramIcon, which falls back to a theme icon when its own file is missing.
    UseIconTheme();
    // The program's icon for every window it opens, dialogs included.
    QApplication::setWindowIcon(ProgramIcon());
    commands_ = new CommandRegistry(this);
    // The menus in their fixed order, Help last; commands fill them as they are installed.
    for (const char* menu :
         {"&File", "&Edit", "&Search", "&View", "&Project", "&Tools", "&Action", "&Help"})
        commands_->Menu(menu);

    mainToolbar_ = addToolBar("Main");
    mainToolbar_->setObjectName("ATBMain");
    editToolbar_ = addToolBar("Edit");
    editToolbar_->setObjectName("ATBEdit");
    macroToolbar_ = addToolBar("Macro");
    macroToolbar_->setObjectName("ATBMacro");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ruler_ = new QWidget(central);
    ruler_->setObjectName("pRuler");
    ruler_->setFixedHeight(20);
    ruler_->hide();
    layout->addWidget(ruler_);
    // The side panel (project or explorer window) beside the document area and tools panel.
    auto* sideSplitter = new QSplitter(Qt::Horizontal, central);
    auto* splitter = new QSplitter(Qt::Vertical, sideSplitter);
    auto* documentArea = new QWidget(splitter);
    auto* areaLayout = new QVBoxLayout(documentArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    tabs_ = new DocumentTabs(documentArea);
    editor_ = new TextEditor(documentArea);
    changedOnDisk_ = new ChangedOnDiskBar(documentArea);
    areaLayout->addWidget(tabs_);
    areaLayout->addWidget(changedOnDisk_);
    // The editor and, beside it, the viewer pane (the hex view), hidden until asked for.
    viewerSplitter_ = new QSplitter(Qt::Horizontal, documentArea);
    viewerSplitter_->setObjectName("viewerSplitter");
    viewerSplitter_->addWidget(editor_);
    viewerPane_ = new QWidget(viewerSplitter_);
    viewerPane_->setObjectName("pViewer");
    auto* viewerLayout = new QVBoxLayout(viewerPane_);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    viewerSplitter_->addWidget(viewerPane_);
    // The editor, at index 0, takes the extra width when the window grows; the viewer pane has no
    // stretch of its own.
    viewerSplitter_->setStretchFactor(0, 1);
    viewerPane_->hide();
    areaLayout->addWidget(viewerSplitter_);
    splitter->addWidget(documentArea);
    tools_ = new ToolsPanel(splitter);
    sideSplitter->addWidget(splitter);
    sideSplitter->setStretchFactor(1, 1);
    side_ = new SidePanel(sideSplitter);
    layout->addWidget(sideSplitter);
    setCentralWidget(central);

    status_ = std::make_unique<StatusPanels>(statusBar());
    recent_ = new RecentFilesMenu(commands_->Menu("&File/&Recent Files"));
    additionalHelp_ = new AdditionalHelpMenu(commands_->Menu("&Help/Additional Help"), options_);
    // The class gives these pointers no starting value, so the editor, tabs, status panels and
    // recent files menu must exist before they are dereferenced here. The navigator and the disk
    // watch follow, since they need documents_ in turn.
    documents_ = new Documents(
        Documents::Parts{options_, ui_, dialogs_, logger_, *editor_, *tabs_, *status_, *recent_},
        this);
    navigator_ = new BlockNavigator(*documents_, *editor_, ui_, options_, this);
    new DiskWatch(*documents_, *changedOnDisk_, ui_, *this);

    // The title is the whole text the title bar shows: no application display name is set,
    // since the window system would append it (and show the previous title with it when the
    // name is changed after the title).
    connect(documents_, &Documents::titleChanged, this, &QWidget::setWindowTitle);
    connect(tabs_, &QTabBar::tabCloseRequested, this, &TfQXEdit::CloseTab);
    connect(recent_, &RecentFilesMenu::openRequested, this,
            [this](const QString& file) { documents_->OpenDocumentByName(file.toStdString()); });
    connect(editor_, &TextEditor::filesDropped, this, [this](const QStringList& files) {
        std::vector<std::string> names;
        for (const QString& file : files)
            names.push_back(file.toStdString());
        DropFiles(names);
    });
    // Last, because it uses documents_, tabs_ and editor_.
    FormCreate();
}

// The child widgets still exist while this body runs, as QWidget deletes them later, so their
// hidden flags can still be read.
TfQXEdit::~TfQXEdit() {
    WriteSettingsAtExit();
}

void TfQXEdit::FormCreate() {
    const std::string program = QApplication::applicationFilePath().toStdString();
    // The extension is cut from the full path: /opt/quodex/quodex gives /opt/quodex/quodex.chm for
    // the help file and "/opt/quodex/quodex Scripting.chm" for the scripting one.
    const std::string stem = std::filesystem::path(program).replace_extension().string();
    helpFile_ = stem + ".chm";
    scriptingHelpFile_ = stem + " Scripting.chm";
    std::error_code ignored;
    // The error is dropped, so start-up goes on even when the folder can't be made.
    std::filesystem::create_directories(documents_->Files().TempFolder, ignored);
    tabs_->SetShown(false);
    setWindowTitle("Quodex");

    // The reads below take the current geometry as their defaults, so with nothing stored the
    // window opens at 735 by 563. A maximized start skips the reads and keeps these values as its
    // normal geometry.
    resize(735, 563);
    move(245, 128);
    if (options_.StartMaximized()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const int width = options_.ReadSettingInt(kWindowSection, "width", this->width());
        const int height = options_.ReadSettingInt(kWindowSection, "height", this->height());
        resize(width, height);
        const int top = options_.ReadSettingInt(kWindowSection, "top", y());
        const int left = options_.ReadSettingInt(kWindowSection, "left", x());
        move(left, top);
    }
    editor_->setEdgeColumn(
        options_.ReadSettingInt("Settings", "edtrightedge", editor_->edgeColumn()));
}

void TfQXEdit::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    StartUp();
}

void TfQXEdit::StartUp() {
    if (startedUp_)
        return;
    // Set before the work, so a show event that arrives during it returns at once.
    startedUp_ = true;
    recent_->BuildRecentMenu();
    additionalHelp_->Rebuild();
    // Sets a bar and the check mark of its command from the stored value. With none stored the
    // bar's own state counts; isHidden() gives it even while a parent is not on screen, when
    // isVisible() would be false.
    auto follow = [this](QWidget* widget, const char* key, const char* commandId) {
        const bool visible = options_.ReadSettingBool(kWindowSection, key, !widget->isHidden());
        widget->setVisible(visible);
        if (QAction* action = commands_->Action(commandId))
            action->setChecked(visible);
    };
    follow(editToolbar_, "ATBEdit", cmd::kUserToolbar);
    follow(macroToolbar_, "ATBMacro", cmd::kMacroToolbar);
    follow(ruler_, "pRuler", cmd::kRulerBar);
    // The settings are in place before the command line opens the first document.
    ApplyEditorSettings();
    HandleCommandLine();
    documents_->UpdatePosition();
    editor_->setFocus();
}

void TfQXEdit::HandleCommandLine() {
    const StartRequest request = ParseCommandLine(commandLine_);
    // An empty name ends here with a blank document, whatever the switch.
    if (request.document.empty()) {
        NewDocument();
        return;
    }
    logger_.DebugLog(commandLine_);
    // A failed open adds a blank document only when none is open, so the editor isn't left without
    // one.
    auto openOrNew = [this](const std::string& file, bool edit) {
        if (!OpenDocument(file, edit) && documents_->Count() == 0)
            NewDocument();
    };
    switch (request.switchUsed) {
        case StartSwitch::None:
            openOrNew(request.document, false);
            break;
        case StartSwitch::Edit:
            openOrNew(request.document, true);
            break;
        case StartSwitch::Debug:
            logger_.SetCommandLineSwitch(true);
            NewDocument();
            break;
        case StartSwitch::Print:
            // Printed once the window is up, then the program ends the normal way.
            openOrNew(request.document, false);
            // Queued, so it runs after the show event has returned to the event loop; close() then
            // goes through closeEvent and its save check. With no printer set, the window just
            // closes.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (printDocument_)
                        printDocument_();
                    close();
                },
                Qt::QueuedConnection);
            break;
        case StartSwitch::Associate: {
            // Only the name is searched, so a dot in a folder doesn't count: /logs.old/run.log
            // gives ".log", while /logs.old/run gives an empty extension and no association. The
            // file is opened either way.
            const std::string name = FileNameOnly(request.document);
            const std::size_t dot = name.find_last_of('.');
            const std::string extension =
                dot == std::string::npos ? std::string() : name.substr(dot);
            logger_.DebugLog("Creating File Association " + extension);
            if (!extension.empty())
                AssociateExtension(extension);
            openOrNew(request.document, false);
            break;
        }
    }
}

void TfQXEdit::AssociateExtension(const std::string& extension) {
    // ".log" becomes the pattern "*.log". A failure is shown rather than returned, so the caller
    // goes on to open its file.
    const quodex::Status associated =
        AssociateWithDesktop(options_.Controls().highlighters, "*" + extension, false);
    if (!associated.ok())
        ShowError(ui_, associated.error());
}

void TfQXEdit::ApplyEditorSettings() {
    // Qualified, because the member of the same name hides the free function.
    quodex::gui::ApplyEditorSettings(options_, *editor_);
    documents_->ApplySettings();
}

void TfQXEdit::GotoLineNumber(const std::string& text) {
    navigator_->GotoLineNumber(text);
}

void TfQXEdit::DropFiles(const std::vector<std::string>& files) {
    // front() needs at least one file, and a drop without local files arrives here empty.
    if (files.empty())
        return;
    OpenDocument(files.front(), false);
    // One question covers the rest: of three files the first opens unasked, and Yes opens the
    // second and third in that order.
    if (files.size() > 1 && ConfirmYesNo(ui_, "Do you wish to open all files?"))
        for (std::size_t i = 1; i < files.size(); ++i)
            OpenDocument(files[i], false);
}

void TfQXEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop for a drag that was not accepted on entry.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfQXEdit::dropEvent(QDropEvent* event) {
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    DropFiles(files);
}

void TfQXEdit::CloseTab(int index) {
    if (index < 0 || index >= documents_->Count())
        return;
    // The close command works on the current document, so the tab is made current first. If the
    // switch doesn't take place, the indexes still differ and nothing is closed, rather than
    // another document.
    if (index != documents_->CurrentIndex())
        documents_->SwitchToTab(index);
    QAction* close = commands_->Action(cmd::kClose);
    if (close && index == documents_->CurrentIndex())
        close->trigger();
}

void TfQXEdit::DockToolWindow(QWidget* window) {
    tools_->DockToolWindow(window);
}

// Whenever the window becomes active the editor has the keyboard focus.
bool TfQXEdit::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        editor_->setFocus();
    return QMainWindow::event(event);
}

void TfQXEdit::closeEvent(QCloseEvent* event) {
    documents_->SyncDocumentText();
    // False keeps the window open, with no ending flag set and the stored maximized state
    // untouched.
    if (!documents_->SaveCheckAll(true, true)) {
        event->ignore();
        return;
    }
    // Marks an accepted close: only with this set does WriteSettingsAtExit store the maximized
    // flag, so a window destroyed without one leaves the stored flag alone.
    ending_ = true;
    tools_->SetEnding(true);
    options_.SetStartMaximized(isMaximized());
    event->accept();
}

// The bars are asked for isHidden(), since a closed window makes isVisible() false for its
// children while isHidden() keeps each bar's own state. Write results are dropped, so one failed
// write doesn't stop the rest.
void TfQXEdit::WriteSettingsAtExit() {
    (void)logger_.WriteAtExit();
    (void)options_.WriteSettingBool(kWindowSection, "ATBEdit", !editToolbar_->isHidden());
    (void)options_.WriteSettingBool(kWindowSection, "ATBMacro", !macroToolbar_->isHidden());
    (void)options_.WriteSettingBool(kWindowSection, "pRuler", !ruler_->isHidden());
    if (ending_)
        (void)options_.WriteSettingBool("Settings", "cbMax", options_.StartMaximized());
    // A maximized size is not written, so the last normal size and place stay stored for a later
    // start.
    if (!isMaximized()) {
        (void)options_.WriteSettingInt(kWindowSection, "width", width());
        (void)options_.WriteSettingInt(kWindowSection, "height", height());
        (void)options_.WriteSettingInt(kWindowSection, "top", y());
        (void)options_.WriteSettingInt(kWindowSection, "left", x());
    }
}

}  // namespace quodex::gui
