/*
 * Shows a folder tree above a file list, each with its own file-system model, and runs file
 * commands on what is selected there. A change of current folder in the tree re-roots the list, so
 * the tree decides where new files and folders go. Commands ask through the UserInteraction
 * object, call the repository functions with byte paths, then refresh or show the error. Opening
 * is left to a callback, and deletion depends on which pane had the focus last.
 */
#include "explorer/explorer_window.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/icon_theme.h"
#include "app/user_interaction.h"
#include "repository/explorer_files.h"

namespace quodex::gui {

namespace {

// Converts with Qt's file-name encoding, the form in which paths go to the repository functions
// and the open callback.
std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

ExplorerWindow::ExplorerWindow(UserInteraction& ui, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      folderModel_(new QFileSystemModel(this)),
      fileModel_(new QFileSystemModel(this)),
      folders_(new QTreeView(this)),
      files_(new QListView(this)) {
    setObjectName("Tfexplorer");
    setWindowTitle("Explorer");
    resize(218, 485);

    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Renaming in place needs a writable model as well as the edit triggers set below.
    folderModel_->setReadOnly(false);
    folderModel_->setRootPath(QDir::rootPath());
    folders_->setObjectName("folders");
    folders_->setModel(folderModel_);
    // Column 0 is the name; the model's further columns (size, type, date) are hidden to suit the
    // narrow panel.
    for (int column = 1; column < folderModel_->columnCount(); ++column)
        folders_->hideColumn(column);
    folders_->setHeaderHidden(true);
    folders_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);

    // Without a directory flag the list leaves folders to the tree. QDir::System adds entries such
    // as sockets or broken links on Unix.
    fileModel_->setFilter(QDir::Files | QDir::System);
    fileModel_->setReadOnly(false);
    files_->setObjectName("files");
    files_->setModel(fileModel_);
    files_->setViewMode(QListView::ListMode);
    files_->setIconSize(QSize(16, 16));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Dragged as file URLs: the editor opens them as files from the desktop.
    files_->setDragEnabled(true);
    files_->setDragDropMode(QAbstractItemView::DragOnly);
    files_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    auto* toolbar = new QToolBar(this);
    // The object name is the key by which Command() finds the action later. Adding the action to
    // the widget as well as the toolbar makes it one of the widget's own actions.
    const auto add = [&](const char* id, const char* hint, const char* icon, auto run) {
        auto* action = new QAction(ThemeIcon(icon), hint, this);
        action->setObjectName(id);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, run);
        toolbar->addAction(action);
        addAction(action);
    };
    add("aNewFile", "New File", "document-new", &ExplorerWindow::NewFile);
    add("aOpenFile", "Open", "document-open", &ExplorerWindow::OpenSelected);
    toolbar->addSeparator();
    add("aNewFolder", "New Folder", "folder-new", &ExplorerWindow::NewFolder);
    toolbar->addSeparator();
    add("aRefresh", "Refresh", "view-refresh", &ExplorerWindow::Refresh);
    toolbar->addSeparator();
    add("aDelete", "Delete", "edit-delete", &ExplorerWindow::Delete);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(folders_);
    splitter->addWidget(files_);
    // 145 + 340 = 485, the height given to resize() above; the splitter scales the two shares to
    // the real height.
    splitter->setSizes({145, 340});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter, 1);

    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListFilesOf(folderModel_->filePath(current)); });
    connect(files_, &QListView::doubleClicked, this, [this] { OpenSelected(); });
    folders_->installEventFilter(this);
    files_->installEventFilter(this);
    // Comes last, when models, views and connections are all in place.
    SelectFolder(QDir::homePath());
}

QAction* ExplorerWindow::Command(const char* id) const {
    return findChild<QAction*>(id);
}

bool ExplorerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only gaining focus is recorded, so the value survives a move to the toolbar or a message
    // box, and Delete() can still tell which pane was meant. The event itself is passed on.
    if (event->type() == QEvent::FocusIn)
        focusPane_ = watched == folders_ ? "Folders" : "Files";
    return QWidget::eventFilter(watched, event);
}

void ExplorerWindow::SelectFolder(const QString& folder) {
    const QModelIndex index = folderModel_->index(folder);
    // A path the model can't find leaves both panes as they were.
    if (!index.isValid())
        return;
    folders_->setCurrentIndex(index);
    folders_->scrollTo(index);
    // Setting the current index already lists the files through currentChanged, but that signal is
    // not sent when the folder was current before; this call covers that case.
    ListFilesOf(folder);
}

void ExplorerWindow::ListFilesOf(const QString& folder) {
    if (folder.isEmpty())
        return;
    fileModel_->setRootPath(folder);
    // The index must come from fileModel_, because an index of the tree's model means nothing to
    // this view.
    files_->setRootIndex(fileModel_->index(folder));
}

QString ExplorerWindow::SelectedFolder() const {
    const QModelIndex current = folders_->currentIndex();
    return current.isValid() ? folderModel_->filePath(current) : QString();
}

QString ExplorerWindow::SelectedFile() const {
    const QModelIndex current = files_->currentIndex();
    // The current item can be deselected, for example with Ctrl+click, and then doesn't count.
    // With several files selected only the current one is returned, so Open and Delete act on one
    // file.
    if (!current.isValid() || !files_->selectionModel()->isSelected(current))
        return QString();
    return fileModel_->filePath(current);
}

void ExplorerWindow::NewFile() {
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    const std::optional<std::string> name = ui_.InputBox("New File", "Enter Filename:", "");
    // No value and an empty name both end the command without a message.
    if (!name || name->empty())
        return;
    Result<std::string> made = CreateNewFile(Bytes(folder), *name);
    if (!made.ok()) {
        ShowError(ui_, made.error());
        return;
    }
    Refresh();
    // The path to open is the one CreateNewFile() returned, not one put together here.
    if (openFile_)
        openFile_(made.value());
}

void ExplorerWindow::OpenSelected() {
    const QString file = SelectedFile();
    if (!file.isEmpty() && openFile_)
        openFile_(Bytes(file));
}

void ExplorerWindow::NewFolder() {
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    const std::optional<std::string> name = ui_.InputBox("New Folder", "Enter Foldername:", "");
    if (!name || name->empty())
        return;
    if (Result<std::string> made = CreateNewFolder(Bytes(folder), *name); !made.ok()) {
        ShowError(ui_, made.error());
        return;
    }
    Refresh();
}

void ExplorerWindow::Refresh() {
    // The models watch the folders they show; asking again reads what a watch may have missed.
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    ListFilesOf(folder);
}

void ExplorerWindow::Delete() {
    if (focusPane_ == "Folders") {
        // Read before the selection moves. With /a/b selected, the tree goes to /a below, while
        // the question and the removal still use /a/b. A top-level entry has no parent and stays
        // selected.
        const QString folder = SelectedFolder();
        if (folder.isEmpty())
            return;
        // The parent is listed from now on, whatever the answer.
        const QModelIndex parent = folders_->currentIndex().parent();
        if (parent.isValid())
            SelectFolder(folderModel_->filePath(parent));
        const std::string path = Bytes(folder);
        // No and Cancel are treated alike: only Yes goes on to the removal.
        if (ui_.ShowMessage("Are you sure you want to remove folder, " + path + "?",
                            MessageType::Confirmation, MessageButtons::YesNoCancel) != Answer::Yes)
            return;
        if (Status removed = RemoveEmptyFolder(path); !removed.ok()) {
            ShowError(ui_, removed.error());
            return;
        }
        Refresh();
        return;
    }
    // When neither pane has had the focus yet, focusPane_ is empty and nothing is deleted.
    if (focusPane_ == "Files") {
        const QString file = SelectedFile();
        if (file.isEmpty())
            return;
        const std::string path = Bytes(file);
        if (ui_.ShowMessage("Are you sure you want to delete file, " + path + "?",
                            MessageType::Confirmation, MessageButtons::YesNoCancel) != Answer::Yes)
            return;
        if (Status deleted = DeleteFileEntry(path); !deleted.ok()) {
            ShowError(ui_, deleted.error());
            return;
        }
        Refresh();
    }
}

}  // namespace quodex::gui
