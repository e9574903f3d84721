/*
 * Shows a THWProjectGroup as a tree and edits it from the toolbar, the context menus and calls
 * from outside. The group is the data and the tree only a view: an edit changes the group first,
 * then Rebuild discards all nodes and makes new ones. Nodes carry raw addresses of the group's
 * items, so a node or item pointer taken before an edit may be dead after it. The current node
 * decides where additions go (Target) and which commands are enabled (UpdateCommands). Opening
 * files and reporting used group files go through callbacks, which may be unset.
 */
#include "projects/project_window.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/file_dialogs.h"
#include "app/icon_theme.h"
#include "app/path_names.h"
#include "app/user_interaction.h"
#include "projects/folder_scan.h"

namespace quodex::gui {

namespace {

// Holds the item's address as an integer. The root node never gets one, which is why ItemOf gives
// nullptr for it.
constexpr int kItemRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr char kSelectProject[] = "You must select a project first.";

QString Shown(const std::string& text) {
    return QString::fromUtf8(text);
}

// Compares without regard to case and takes every unknown type for a file: "Folder" is a Folder,
// "note" is a File. Such a "note" gets the file icon, but a double-click does not open it.
ProjectWindow::Kind KindOfItem(const THWProjectItem& item) {
    std::string type = item.ItemType();
    // Through unsigned char, because tolower is undefined for negative values, which non-ASCII
    // bytes can be in a plain char.
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type == "project")
        return ProjectWindow::Kind::Project;
    if (type == "folder")
        return ProjectWindow::Kind::Folder;
    return ProjectWindow::Kind::File;
}

QIcon IconOf(ProjectWindow::Kind kind) {
    switch (kind) {
        case ProjectWindow::Kind::Group:
            return ThemeIcon("folder-documents", "folder");
        case ProjectWindow::Kind::Project:
            return ThemeIcon("folder-development", "folder");
        case ProjectWindow::Kind::Folder:
            return ThemeIcon("folder");
        case ProjectWindow::Kind::File:
            return ThemeIcon("text-x-generic", "text-plain");
    }
    return {};
}

}  // namespace

ProjectWindow::ProjectWindow(UserInteraction& ui, FileDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      dialogs_(dialogs),
      group_(std::make_unique<THWProjectGroup>()),
      tree_(new QTreeWidget(this)) {
    setObjectName("TfProject");
    setWindowTitle("Project Window");
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* toolbar = new QToolBar(this);
    const auto add = [&](const char* id, const char* caption, const char* icon, auto run) {
        auto* action = new QAction(ThemeIcon(icon), caption, this);
        // The object name is the key Command looks up. UpdateCommands and ShowContextMenu use the
        // result without a null test, so an id changed here must be changed there too.
        action->setObjectName(id);
        connect(action, &QAction::triggered, this, run);
        toolbar->addAction(action);
        addAction(action);
    };
    add("pNewGroup", "New Project Group", "document-new", &ProjectWindow::NewGroup);
    add("pNewProject", "New Project", "folder-new", &ProjectWindow::NewProject);
    add("pOpen", "Open Project", "document-open", &ProjectWindow::Open);
    add("pSave", "Save", "document-save", &ProjectWindow::Save);
    toolbar->addSeparator();
    add("pAddFile", "Add File", "list-add", &ProjectWindow::AddFile);
    add("pAddFolder", "Add Folder", "folder-add", &ProjectWindow::AddFolder);
    add("pRemove", "Remove", "list-remove", &ProjectWindow::Remove);
    add("pFromFolder", "Project From Folder", "folder-open", &ProjectWindow::ProjectFromFolder);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(tree_, 1);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommands(); });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &ProjectWindow::ShowContextMenu);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        const THWProjectItem* item = ItemOf(node);
        // Only "file" exactly: what import takes for a file.
        if (item && item->ItemType() == "file" && openFile_)
            openFile_(item->Name());
    });
    // Comes last because Rebuild ends in UpdateCommands, which needs the tree and the named
    // actions to exist.
    Rebuild();
}

QAction* ProjectWindow::Command(const char* id) const {
    return findChild<QAction*>(id);
}

ProjectWindow::Kind ProjectWindow::KindOf(const QTreeWidgetItem* node) {
    // No node also counts as Group, so callers that must tell "nothing selected" from the root
    // test the node as well.
    return node ? static_cast<Kind>(node->data(0, kKindRole).toInt()) : Kind::Group;
}

THWProjectItem* ProjectWindow::ItemOf(const QTreeWidgetItem* node) {
    return node ? reinterpret_cast<THWProjectItem*>(node->data(0, kItemRole).value<quintptr>())
                : nullptr;
}

// With nothing current all four commands are off; on the root only New Project is on; on a
// project, folder or file it is the other three.
void ProjectWindow::UpdateCommands() {
    const QTreeWidgetItem* node = tree_->currentItem();
    const Kind kind = KindOf(node);
    const bool onItem = node && kind != Kind::Group;
    Command("pNewProject")->setEnabled(node && kind == Kind::Group);
    Command("pAddFile")->setEnabled(onItem);
    Command("pAddFolder")->setEnabled(onItem);
    Command("pRemove")->setEnabled(onItem);
}

void ProjectWindow::ShowContextMenu(const QPoint& at) {
    QTreeWidgetItem* node = tree_->itemAt(at);
    if (!node)
        return;
    // The commands act on the current node, not on the one under the mouse, so it is made current
    // before the menu opens. This also refreshes which entries are enabled.
    tree_->setCurrentItem(node);
    QMenu menu(this);
    switch (KindOf(node)) {
        case Kind::Group:
            menu.addActions({Command("pNewProject"), Command("pSave"), Command("pFromFolder")});
            break;
        case Kind::Project:
        case Kind::Folder:
            menu.addActions({Command("pAddFile"), Command("pAddFolder"), Command("pRemove")});
            break;
        case Kind::File:
            menu.addAction(Command("pRemove"));
            break;
    }
    menu.exec(tree_->viewport()->mapToGlobal(at));
}

// Adds a node for item and, recursively, for everything below it. select is compared by address,
// so it must point into the group now being shown.
void ProjectWindow::AddNodes(QTreeWidgetItem* parent, THWProjectItem& item,
                             const THWProjectItem* select) {
    auto* node = new QTreeWidgetItem(parent, QStringList{Shown(item.DisplayName())});
    const Kind kind = KindOfItem(item);
    node->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
    node->setData(0, kKindRole, static_cast<int>(kind));
    node->setIcon(0, IconOf(kind));
    if (&item == select) {
        tree_->setCurrentItem(node);
        node->setExpanded(true);
    }
    // Folders before files, each in the order they were added.
    for (bool folders : {true, false}) {
        for (int i = 0; i < item.ItemCount(); ++i) {
            THWProjectItem* child = item.Item(i);
            // The first pass takes all that is not a file, the second the files: children b,
            // folder X, a appear as X, b, a. The group keeps its own order, so a tree row is not
            // an item's Position.
            if ((KindOfItem(*child) != Kind::File) == folders)
                AddNodes(node, *child, select);
        }
    }
}

// clear deletes the root too, hence the new root_ each time. Without select, no node is made
// current here, and callers that want one set it afterwards.
void ProjectWindow::Rebuild(const THWProjectItem* select) {
    tree_->clear();
    root_ = new QTreeWidgetItem(tree_, QStringList{"Project Group"});
    root_->setData(0, kKindRole, static_cast<int>(Kind::Group));
    root_->setIcon(0, IconOf(Kind::Group));
    for (int i = 0; i < group_->ProjectCount(); ++i)
        AddNodes(root_, *group_->Project(i), select);
    root_->setExpanded(true);
    if (select) {
        if (QTreeWidgetItem* current = tree_->currentItem())
            tree_->scrollToItem(current);
    }
    UpdateCommands();
}

// True means there was a failure and the user has been told, so callers simply return on it.
bool ProjectWindow::ShowFailure(const Status& status) {
    if (status.ok())
        return false;
    ShowError(ui_, status.error());
    return true;
}

// After nullptr the message has already been shown; callers leave without another one.
THWProjectItem* ProjectWindow::Target() {
    QTreeWidgetItem* node = tree_->currentItem();
    const Kind kind = KindOf(node);
    if (!node || kind == Kind::Group) {
        ShowError(ui_, kSelectProject);
        return nullptr;
    }
    THWProjectItem* item = ItemOf(node);
    return kind == Kind::File ? item->Parent() : item;
}

void ProjectWindow::NewGroup() {
    const Answer answer = ui_.ShowMessage("Do you wish to save the project group",
                                          MessageType::Confirmation, MessageButtons::YesNoCancel);
    if (answer == Answer::Cancel)
        return;
    if (answer == Answer::Yes)
        Save();
    // Forgetting the name makes the next Save ask for one instead of writing the new group over
    // the old file.
    fileName_.clear();
    // The old items die here while the nodes still hold their addresses, so Rebuild must follow
    // before anything reads the tree.
    group_ = std::make_unique<THWProjectGroup>();
    Rebuild();
}

void ProjectWindow::NewProject() {
    const std::optional<std::string> name = ui_.InputBox("Add Project", "Enter Project Name:", "");
    if (!name || name->empty())
        return;
    Result<THWProjectItem*> project = group_->AddProject(*name);
    if (ShowFailure(project.ok() ? Succeeded() : Status(project.failure())))
        return;
    Rebuild(project.value());
}

void ProjectWindow::Open() {
    const std::optional<std::string> path = dialogs_.OpenFileOf(
        {"Open Project Group", {"All Files (*)"}, QString()}, FolderOf(fileName_));
    if (path)
        OpenFile(*path);
}

// There are three outcomes: an error is shown, a false result is passed back silently, and only a
// true one sets fileName_ and calls the callback. The load works directly on the live group, so
// the tree is rebuilt in each case.
bool ProjectWindow::OpenFile(const std::string& path) {
    const Result<bool> loaded = group_->LoadFromFile(path);
    bool used = false;
    if (!loaded.ok()) {
        ShowError(ui_, loaded.error());
    } else if (loaded.value()) {
        fileName_ = path;
        used = true;
    }
    Rebuild();
    if (used && groupFileUsed_)
        groupFileUsed_(path);
    return used;
}

// Asks for a path only while the group has none; cancelling then leaves it unnamed and unsaved.
void ProjectWindow::Save() {
    if (fileName_.empty()) {
        const std::optional<std::string> path =
            dialogs_.SaveFileOf({"Save Project Group", {"All Files (*)"}, "hwp"}, std::string());
        if (!path)
            return;
        fileName_ = *path;
    }
    if (ShowFailure(group_->SaveToFile(fileName_)))
        return;
    if (groupFileUsed_)
        groupFileUsed_(fileName_);
}

void ProjectWindow::AddFile() {
    THWProjectItem* target = Target();
    if (!target)
        return;
    // Target gave an item, so the current node carries one and ItemOf is not null here. The dialog
    // starts beside the selected item, or beside the group file when the item's name yields no
    // folder.
    std::string start = FolderOf(ItemOf(tree_->currentItem())->Name());
    if (start.empty())
        start = FolderOf(fileName_);
    const std::optional<std::string> path =
        dialogs_.OpenFileOf({"Add File", {"All Files (*)"}, QString()}, start);
    if (!path)
        return;
    Result<THWProjectItem*> added = target->AddFile(*path);
    if (ShowFailure(added.ok() ? Succeeded() : Status(added.failure())))
        return;
    Rebuild(added.value());
}

void ProjectWindow::AddFolder() {
    THWProjectItem* target = Target();
    if (!target)
        return;
    const std::optional<std::string> folder = dialogs_.ChooseFolder("Select Folder", std::string());
    if (!folder)
        return;
    // Only the folder's last name is stored, so "/work/sql" adds "sql". Its contents are not read,
    // unlike in ProjectFromFolder.
    const std::string name = LastNameOf(*folder);
    if (name.empty())
        return;
    Result<THWProjectItem*> added = target->AddFolder(name);
    if (ShowFailure(added.ok() ? Succeeded() : Status(added.failure())))
        return;
    Rebuild(added.value());
}

void ProjectWindow::Remove() {
    QTreeWidgetItem* node = tree_->currentItem();
    THWProjectItem* item = ItemOf(node);
    if (!item)
        return;
    // Fetched before the removal, after which item must not be used; the parent is needed again
    // for the selection.
    THWProjectItem* parent = item->Parent();
    if (!parent) {
        // A project: the group removes it with everything in it.
        group_->RemoveProject(item->Position());
        Rebuild();
        // Rebuild alone selects nothing; with the root current, New Project stays enabled.
        tree_->setCurrentItem(root_);
        return;
    }
    parent->RemoveItem(item->Position());
    Rebuild(parent);
}

void ProjectWindow::ProjectFromFolder() {
    const std::optional<std::string> folder = dialogs_.ChooseFolder("Select Folder", std::string());
    if (!folder)
        return;
    QTreeWidgetItem* node = tree_->currentItem();
    THWProjectItem* target = nullptr;
    if (node && KindOf(node) != Kind::Group) {
        // Inside a project: a folder item for the chosen folder, filled from it.
        THWProjectItem* item = ItemOf(node);
        THWProjectItem* into = KindOf(node) == Kind::File ? item->Parent() : item;
        Result<THWProjectItem*> added = into->AddFolder(LastNameOf(*folder));
        if (ShowFailure(added.ok() ? Succeeded() : Status(added.failure())))
            return;
        target = added.value();
    } else {
        // NewProject returns nothing, so the count tells whether it added a project. With 2
        // before, still 2 means cancelled or failed, while 3 means the new one is at index 2.
        const int before = group_->ProjectCount();
        NewProject();
        if (group_->ProjectCount() == before)
            return;
        target = group_->Project(group_->ProjectCount() - 1);
    }
    // A failed scan is shown but does not return: the target was already added, and the tree must
    // show it with whatever it holds.
    ShowFailure(ScanFolderInto(*target, *folder, ui_));
    Rebuild(target);
}

// Does what AddFile does after its dialog, with the path given by the caller; the new file becomes
// the current node.
void ProjectWindow::AddFileToSelectedProject(const std::string& path) {
    THWProjectItem* target = Target();
    if (!target)
        return;
    Result<THWProjectItem*> added = target->AddFile(path);
    if (ShowFailure(added.ok() ? Succeeded() : Status(added.failure())))
        return;
    Rebuild(added.value());
}

}  // namespace quodex::gui
