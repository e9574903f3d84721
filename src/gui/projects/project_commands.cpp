/*
 * Connects the main window's menus to one ProjectWindow kept in the side panel. Install registers
 * the commands and then links three parties: group files the documents are asked to open come in
 * through an opener, files chosen in the tree go out to the documents, and groups loaded or saved
 * go to the recent list. Install also creates the recent list, so it must run before Recent is
 * called. The panel's open state and holder are asked for anew each time; no copy is kept here.
 */
#include "projects/project_commands.h"

#include <QAction>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/recent_files_menu.h"
#include "app/side_panel.h"
#include "app/user_interaction.h"
#include "engine/document_record.h"
#include "projects/project_window.h"

namespace quodex::gui {

namespace {

// The panel's width when the project window opens in it.
constexpr int kProjectWidth = 218;
constexpr char kRecentProjects[] = "recprojs.lst";

}  // namespace

ProjectCommands::ProjectCommands(const CommandContext& context, SidePanel& side)
    : QObject(&context.window),
      context_(context),
      side_(side),
      window_(new ProjectWindow(context.ui, context.fileDialogs, &side)) {
    // As a child of the side panel it would otherwise appear together with the panel, before Dock
    // is called.
    window_->hide();
}

void ProjectCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString menu = "&Project";
    // Each first docks the window, then runs the window's own command.
    const auto docked = [this](void (ProjectWindow::*command)()) {
        // command is captured by value because docked has long returned when the menu entry is
        // chosen.
        return [this, command] {
            Dock();
            (window_->*command)();
        };
    };
    c.Register({cmd::kNewProjectGroup, "New Project Group", {}, {}, menu},
               docked(&ProjectWindow::NewGroup));
    c.Register({cmd::kAddProject, "Add Project", {}, {}, menu}, docked(&ProjectWindow::NewProject));
    c.Register({cmd::kProjectAddFolder, "Add Folder", {}, {}, menu},
               docked(&ProjectWindow::AddFolder));
    c.Register({cmd::kProjectAddFile, "Add File", {}, {}, menu}, docked(&ProjectWindow::AddFile));
    c.Register({cmd::kAddCurrentFile, "Add Current File", {}, {}, menu},
               [this] { AddCurrentFile(); });
    c.Register({cmd::kAddOpenFiles, "Add Open Files", {}, {}, menu}, [this] { AddOpenFiles(); });
    c.Register({cmd::kProjectDelete, "Delete", {}, {}, menu}, docked(&ProjectWindow::Remove));
    c.Register({cmd::kScanAddFolders, "Scan && Add Folders\\Files", {}, {}, menu},
               docked(&ProjectWindow::ProjectFromFolder));
    c.Register({cmd::kOpenProjectGroup, "Open Project Group", {}, "Open Project Group", "&File"},
               [this] { OpenGroup(); });
    QAction* toggle =
        c.Register({cmd::kProjectWindow, "Project Window", {}, "Project Window", "&View", true},
                   [this] { Toggle(); });
    // Checked while the panel shows the project window, whoever opened or closed it.
    connect(&side_, &SidePanel::holderChanged, toggle, [this, toggle] {
        // The same test as in Toggle, so the check mark and the effect of the next click agree.
        toggle->setChecked(side_.IsOpen() && side_.Holds() == SidePanel::Holder::Project);
    });

    recent_ = new RecentFilesMenu(c.Menu("&File/Recent Projects"), kRecentProjects);
    recent_->BuildRecentMenu();
    connect(recent_, &RecentFilesMenu::openRequested, this, [this](const QString& path) {
        Dock();
        window_->OpenFile(path.toStdString());
    });
    Documents& documents = context_.documents;
    // A group file opened like any file goes to the project window when it is a group; the
    // group shown is replaced only by one that loads.
    documents.SetGroupFileOpener([this](const std::string& path) {
        // The file is loaded twice, first into a throwaway group, so that a refusal comes before
        // the panel or the shown group is touched.
        THWProjectGroup probe;
        const Result<bool> loaded = probe.LoadFromFile(path);
        if (!loaded.ok() || !loaded.value())
            return false;
        Dock();
        return window_->OpenFile(path);
    });
    window_->SetOpenFile(
        [&documents](const std::string& path) { documents.OpenDocumentByName(path); });
    window_->SetGroupFileUsed([this](const std::string& path) {
        // By now the group is already loaded or saved; an error here concerns the recent list
        // alone.
        if (const std::string error = recent_->AddCurrentToRecent(path); !error.empty())
            ShowError(context_.ui, error);
    });
}

void ProjectCommands::Dock() {
    if (side_.IsOpen() && side_.Holds() == SidePanel::Holder::Project)
        return;
    side_.Dock(window_, SidePanel::Holder::Project, kProjectWidth);
}

// Closes the panel only when it shows the project window. If it is open for another holder, the
// project window takes its place instead.
void ProjectCommands::Toggle() {
    if (side_.IsOpen() && side_.Holds() == SidePanel::Holder::Project) {
        side_.Close();
        return;
    }
    Dock();
}

// Docks after loading, so a cancelled dialog or a file that does not load leaves the panel as it
// was.
void ProjectCommands::OpenGroup() {
    const std::optional<std::string> path = context_.fileDialogs.OpenFileOf(
        {"Open Project Group", {"Project Files (*.hwp)", "All Files (*)"}, "hwp"}, std::string());
    if (path && window_->OpenFile(*path))
        Dock();
}

void ProjectCommands::AddCurrentFile() {
    // A document never saved has no file to refer to.
    const auto& doc = context_.documents.Current();
    if (doc && !doc->IsNewFile())
        window_->AddFileToSelectedProject(doc->Filename());
}

void ProjectCommands::AddOpenFiles() {
    Documents& documents = context_.documents;
    // Each addition selects the new file, and a selected file stands for its parent as the next
    // target. With folder F selected, two open files therefore both land in F, side by side.
    for (int i = 0; i < documents.Count(); ++i) {
        const std::shared_ptr<TQXFile> doc = documents.Files().Get(i);
        if (doc && !doc->IsNewFile())
            window_->AddFileToSelectedProject(doc->Filename());
    }
}

}  // namespace quodex::gui
