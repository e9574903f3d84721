/*
 * A folder on disk is shown as a tree of catalogs and pieces, and commands on the tree are carried
 * out on the files. Each node carries its path and a catalog flag as item data, which the commands
 * read to know what they act on. The base folder has to be set before the first showing, which
 * makes the root and scans it; later showings reuse the tree until Refresh scans again. Deleting,
 * renaming and making catalogs change the disk before they touch the nodes.
 */
#include "repository/repository_window.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/icon_theme.h"
#include "app/user_interaction.h"
#include "repository/code_repository.h"

namespace quodex::gui {

namespace {

// Both values sit in column 0, from Qt::UserRole up, where Qt keeps none of its own.
constexpr int kPathRole = Qt::UserRole;
constexpr int kCatalogRole = Qt::UserRole + 1;

// Paths are bytes; the tree keeps them as they are.
QByteArray PathBytes(const std::string& path) {
    // A trip through QString would replace bytes that are not valid UTF-8, and the path would no
    // longer open the file.
    return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
}

// The node comes back without an owner; the caller has to put it in the tree, which then deletes
// it.
QTreeWidgetItem* MakeNode(const QString& name, const std::string& path, bool catalog) {
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, kPathRole, PathBytes(path));
    item->setData(0, kCatalogRole, catalog);
    item->setIcon(0, catalog ? ThemeIcon("folder") : ThemeIcon("text-x-generic", "text-plain"));
    return item;
}

// Recurses depth first, keeping the scan's order. A null parent means the top level, and an item
// is attached before its own children are added.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget& tree,
              const std::vector<RepositoryNode>& nodes) {
    for (const RepositoryNode& node : nodes) {
        QTreeWidgetItem* item = MakeNode(QString::fromUtf8(node.name), node.path, node.isCatalog);
        if (parent)
            parent->addChild(item);
        else
            tree.addTopLevelItem(item);
        AddNodes(item, tree, node.children);
    }
}

}  // namespace

RepositoryWindow::RepositoryWindow(QWidget& mainWindow, UserInteraction& ui, const QString& caption,
                                   std::string rootFolderName, const RepositoryVerbs& verbs)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow),
      ui_(ui),
      rootFolderName_(std::move(rootFolderName)),
      toolbar_(new QToolBar(this)),
      tree_(new QTreeWidget(this)) {
    setWindowTitle(caption);
    resize(280, 380);
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(tree_);

    // The order of these calls is the order of the toolbar's buttons, and the ids are what Command
    // looks up.
    AddCommand("anew", verbs.newEntry);
    AddCommand("aCapture", verbs.capture);
    AddCommand("aOpen", verbs.openEntry);
    AddCommand("aDelete", {"&Delete", "Delete", QKeySequence("Ctrl+D"), "edit-delete",
                           [this] { DeleteSelected(); }});
    AddCommand("aRefresh", {"Refresh", "Refresh", {}, "view-refresh", [this] { Refresh(); }});
    AddCommand("aRename", {"Rename", "Rename", {}, "edit-rename", [this] { RenameSelected(); }});
    AddCommand("aeditSQL", verbs.editText);
    toolbar_->addSeparator();
    AddCommand("aNewCat", {"&New", "New Catalog", {}, "folder-new", [this] { NewCatalog(); }});
    // The activate function is copied into the lambda because verbs may be gone once the
    // constructor returns. A double-click on a catalog does not reach it, which leaves the tree's
    // own expanding and collapsing.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this, activate = verbs.activate](QTreeWidgetItem* item) {
                if (item && !IsCatalog(item) && activate)
                    activate();
            });
}

QAction* RepositoryWindow::AddCommand(const char* id, const RepositoryVerb& verb) {
    auto* action = new QAction(ThemeIcon(verb.icon), verb.caption, this);
    action->setObjectName(id);
    action->setToolTip(verb.hint);
    action->setStatusTip(verb.hint);
    if (!verb.shortcut.isEmpty()) {
        action->setShortcut(verb.shortcut);
        // The window's own keys: Ctrl+N here is a new piece, not the main window's new file.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The function is copied, as the verb is often a temporary. A verb without one makes a button
    // that does nothing.
    connect(action, &QAction::triggered, this, [run = verb.run] {
        if (run)
            run();
    });
    // The window needs the action as well as the toolbar: a shortcut of this context works where
    // the focus is inside a widget holding the action, so the toolbar alone would leave the keys
    // dead in the tree.
    addAction(action);
    toolbar_->addAction(action);
    return action;
}

// Gives nullptr when no action has that id.
QAction* RepositoryWindow::Command(const char* id) const {
    return findChild<QAction*>(id);
}

// The root is ensured at every showing, not just the first. A window already open is hidden when
// that fails.
void RepositoryWindow::ShowBeside(QWidget& anchor) {
    Result<std::string> root = EnsureRepositoryRoot(base_, rootFolderName_);
    if (!root.ok()) {
        ShowError(ui_, root.error());
        hide();
        return;
    }
    // The tree is built at the first showing; a base folder changed since shows at Refresh.
    if (!built_) {
        // root_ changes only together with the tree, so a new top-level catalog goes to the folder
        // on show even if the base folder was changed in between.
        root_ = root.value();
        built_ = true;
        tree_->clear();
        Fill(nullptr, root_);
    }
    Place(anchor);
    show();
    raise();
}

// Leaves 5 pixels at the right and 20 at the bottom. With an anchor at (100, 50) of 1200 x 800 and
// an own size of 280 x 380, x is 100 + 1200 - 280 - 5 = 1015 and y is 50 + 800 - 380 - 20 = 450.
void RepositoryWindow::Place(QWidget& anchor) {
    const QRect main = anchor.frameGeometry();
    const QSize own = frameGeometry().size();
    move(main.left() + main.width() - own.width() - 5,
         main.top() + main.height() - own.height() - 20);
}

// Only appends, so callers empty the tree or the parent node first.
void RepositoryWindow::Fill(QTreeWidgetItem* parent, const std::string& folder) {
    AddNodes(parent, *tree_, ScanRepository(folder));
}

// A failure keeps the old tree and root. Success deletes the old nodes, so item pointers held from
// before must not be used after it.
void RepositoryWindow::Refresh() {
    Result<std::string> root = EnsureRepositoryRoot(base_, rootFolderName_);
    if (!root.ok()) {
        ShowError(ui_, root.error());
        return;
    }
    root_ = root.value();
    tree_->clear();
    Fill(nullptr, root_);
}

// The tree allows a single selection, so the first item is the only one.
QTreeWidgetItem* RepositoryWindow::Selected() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QTreeWidgetItem* RepositoryWindow::SelectedPiece() {
    QTreeWidgetItem* selected = Selected();
    if (!selected) {
        Inform(ui_, "Select File first");
        return nullptr;
    }
    return IsCatalog(selected) ? nullptr : selected;
}

// Takes nullptr and answers false, which lets callers pass the parent of a top-level node
// unchecked.
bool RepositoryWindow::IsCatalog(const QTreeWidgetItem* item) {
    return item && item->data(0, kCatalogRole).toBool();
}

std::string RepositoryWindow::PathOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kPathRole).toByteArray().toStdString() : std::string();
}

QTreeWidgetItem* RepositoryWindow::TargetCatalog() {
    QTreeWidgetItem* selected = Selected();
    if (!selected) {
        Inform(ui_, "Select Catalog first");
        return nullptr;
    }
    if (IsCatalog(selected))
        return selected;
    return IsCatalog(selected->parent()) ? selected->parent() : nullptr;
}

// catalog must not be null. The new node goes last among its children and becomes the current one,
// so the next command works on it.
QTreeWidgetItem* RepositoryWindow::AddPieceNode(QTreeWidgetItem* catalog, const QString& name,
                                                const std::string& path) {
    QTreeWidgetItem* item = MakeNode(name, path, false);
    catalog->addChild(item);
    catalog->setExpanded(true);
    tree_->setCurrentItem(item);
    return item;
}

void RepositoryWindow::DeleteSelected() {
    QTreeWidgetItem* selected = Selected();
    if (!selected) {
        Inform(ui_, "Select File first");
        return;
    }
    const std::string path = PathOf(selected);
    if (!IsCatalog(selected)) {
        if (ui_.ShowMessage("Are you sure you want to delete this file?", MessageType::Warning,
                            MessageButtons::YesNo) != Answer::Yes)
            return;
        if (Status deleted = DeletePiece(path); !deleted.ok()) {
            ShowError(ui_, deleted.error());
            return;
        }
        // Deleting the item also takes it out of the tree.
        delete selected;
        return;
    }
    if (ui_.ShowMessage("Are you sure you want to delete this catalog and all its contains.",
                        MessageType::Warning, MessageButtons::YesNo) != Answer::Yes)
        return;
    if (Status deleted = DeleteCatalogTree(path); !deleted.ok()) {
        ShowError(ui_, deleted.error());
        // What was deleted before the failure is gone: show what is left.
        qDeleteAll(selected->takeChildren());
        // The children had to be removed first, or those still on disk would appear twice; the
        // catalog's own node stays.
        Fill(selected, path);
        return;
    }
    // Takes the nodes below it along.
    delete selected;
}

// Works on pieces alone: for a selected catalog SelectedPiece gives nullptr without a message, and
// nothing is asked.
void RepositoryWindow::RenameSelected() {
    QTreeWidgetItem* selected = SelectedPiece();
    if (!selected)
        return;
    const std::optional<std::string> name =
        ui_.InputBox("Rename", "New Name", selected->text(0).toStdString());
    if (!name || name->empty())
        return;
    if (Status renamed = RenamePiece(PathOf(selected), *name); !renamed.ok()) {
        ShowError(ui_, renamed.error());
        return;
    }
    selected->setText(0, QString::fromUtf8(*name));
}

// The new catalog goes beside the selected node, not inside it. With top-level catalog A selected
// it lands in the root; with a piece in A selected it lands in A; with nothing selected, in the
// root.
void RepositoryWindow::NewCatalog() {
    QTreeWidgetItem* selected = Selected();
    QTreeWidgetItem* parent = selected ? selected->parent() : nullptr;
    const std::string folder = parent ? PathOf(parent) : root_;
    const std::optional<std::string> name = ui_.InputBox("Enter Catalog Name", "Name", "");
    if (!name || name->empty())
        return;
    Result<std::string> made = CreateCatalog(folder, *name);
    if (!made.ok()) {
        ShowError(ui_, made.error());
        return;
    }
    // The label is the name as typed, while the path is the one CreateCatalog returned.
    QTreeWidgetItem* item = MakeNode(QString::fromUtf8(*name), made.value(), true);
    if (parent) {
        parent->addChild(item);
        parent->setExpanded(true);
    } else {
        tree_->addTopLevelItem(item);
    }
    tree_->setCurrentItem(item);
}

}  // namespace quodex::gui
