#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// One of the four commands whose meaning the window's owner gives: what the toolbar shows for it
// and what it does.
struct RepositoryVerb {
    QString caption;
    QString hint;
    QKeySequence shortcut;
    QString icon;
    std::function<void()> run;
};

struct RepositoryVerbs {
    RepositoryVerb newEntry;   // "anew"
    RepositoryVerb capture;    // "aCapture"
    RepositoryVerb openEntry;  // "aOpen"
    RepositoryVerb editText;   // "aeditSQL"
    // A double-click on a piece.
    std::function<void()> activate;
};

// A tree of catalogs (folders) and their pieces (files) under a root folder, in a tool window
// that stays on top beside the main window: the code repository and the macro catalog. The
// window deletes, renames, refreshes and makes catalogs itself; its owner gives the meaning of
// the other commands, working on the selection through the members below.
class RepositoryWindow : public QWidget {
    Q_OBJECT
  public:
    RepositoryWindow(QWidget& mainWindow, UserInteraction& ui, const QString& caption,
                     std::string rootFolderName, const RepositoryVerbs& verbs);

    // The folder the root lives in (ends with the separator); takes effect on the next Refresh,
    // or at the first showing.
    void SetBaseFolder(std::string base) { base_ = std::move(base); }
    // Makes the root when it is missing, places the window at the main window's lower right and
    // shows it; the first showing builds the tree. When the root cannot be made, says so and
    // stays hidden.
    void ShowBesideMainWindow() { ShowBeside(mainWindow_); }
    // The same, at the lower right of anchor (the hex window, when it shows the repository).
    void ShowBeside(QWidget& anchor);

    void Refresh();
    void DeleteSelected();
    void RenameSelected();
    void NewCatalog();

    // The selected node, nullptr without one.
    QTreeWidgetItem* Selected() const;
    // The selected piece; with nothing selected says "Select File first", and a catalog
    // selected is no piece. nullptr when there is none.
    QTreeWidgetItem* SelectedPiece();
    static bool IsCatalog(const QTreeWidgetItem* item);
    static std::string PathOf(const QTreeWidgetItem* item);
    // The catalog New and Capture store into: the selected catalog, or the catalog of the
    // selected piece. With nothing selected says "Select Catalog first"; a piece at the top has
    // none. nullptr when there is none.
    QTreeWidgetItem* TargetCatalog();
    // A piece node named name for the file at path, under catalog, selected.
    QTreeWidgetItem* AddPieceNode(QTreeWidgetItem* catalog, const QString& name,
                                  const std::string& path);

    QTreeWidget& Tree() { return *tree_; }
    QAction* Command(const char* id) const;
    UserInteraction& Ui() { return ui_; }

  private:
    QAction* AddCommand(const char* id, const RepositoryVerb& verb);
    void Fill(QTreeWidgetItem* parent, const std::string& folder);
    void Place(QWidget& anchor);

    QWidget& mainWindow_;
    UserInteraction& ui_;
    std::string rootFolderName_;
    std::string base_;
    std::string root_;
    bool built_ = false;
    QToolBar* toolbar_;
    QTreeWidget* tree_;
};

}  // namespace quodex::gui
