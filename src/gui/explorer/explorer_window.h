#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QFileSystemModel;
class QListView;
class QTreeView;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

// A small file-system browser for the side panel: a folder tree above the files of the
// selected folder, with New File, Open, New Folder, Refresh and Delete. Files are dragged from
// the list as file URLs, which the editor opens. Names are edited in place (rename).
class ExplorerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ExplorerWindow(UserInteraction& ui, QWidget* parent = nullptr);

    // Which pane had the focus last, "Folders" or "Files"; empty until one had it.
    const QString& FocusPane() const { return focusPane_; }
    // Where a file is to be opened; unset, New File and Open open nothing.
    void SetOpenFile(std::function<void(const std::string&)> open) { openFile_ = std::move(open); }

    // Shows and selects folder in the tree.
    void SelectFolder(const QString& folder);
    QString SelectedFolder() const;
    QString SelectedFile() const;

    void NewFile();
    void OpenSelected();
    void NewFolder();
    void Refresh();
    void Delete();

    QTreeView& Folders() { return *folders_; }
    QListView& Files() { return *files_; }
    QFileSystemModel& FileModel() { return *fileModel_; }
    QAction* Command(const char* id) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ListFilesOf(const QString& folder);

    UserInteraction& ui_;
    QFileSystemModel* folderModel_;
    QFileSystemModel* fileModel_;
    QTreeView* folders_;
    QListView* files_;
    QString focusPane_;
    std::function<void(const std::string&)> openFile_;
};

}  // namespace quodex::gui
