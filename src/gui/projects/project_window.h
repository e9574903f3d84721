#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "projects/project_group.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace quodex {
class UserInteraction;
}

namespace quodex::gui {

class FileDialogs;

// The project window: one project group as a tree (the group, its projects, their folders and
// files, folders before files), built with its toolbar and context menus; a double-click opens
// a file. It lives in the side panel.
class ProjectWindow : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Group, Project, Folder, File };

    ProjectWindow(UserInteraction& ui, FileDialogs& dialogs, QWidget* parent = nullptr);

    // Where files are opened, and who hears that a group file was loaded or saved.
    void SetOpenFile(std::function<void(const std::string&)> open) { openFile_ = std::move(open); }
    void SetGroupFileUsed(std::function<void(const std::string&)> used) {
        groupFileUsed_ = std::move(used);
    }

    void NewGroup();
    void NewProject();
    // Asks for a group file and loads it.
    void Open();
    // Loads the group file at path; true when it loaded.
    bool OpenFile(const std::string& path);
    void Save();
    void AddFile();
    void AddFolder();
    void Remove();
    void ProjectFromFolder();
    void AddFileToSelectedProject(const std::string& path);

    THWProjectGroup& Group() { return *group_; }
    const std::string& FileName() const { return fileName_; }
    QTreeWidget& Tree() { return *tree_; }
    QAction* Command(const char* id) const;
    static Kind KindOf(const QTreeWidgetItem* node);
    static THWProjectItem* ItemOf(const QTreeWidgetItem* node);

  private:
    // The project or folder additions go to: the selected one, or a selected file's parent.
    // Says "You must select a project first." when there is none.
    THWProjectItem* Target();
    void Rebuild(const THWProjectItem* select = nullptr);
    void AddNodes(QTreeWidgetItem* parent, THWProjectItem& item, const THWProjectItem* select);
    void UpdateCommands();
    void ShowContextMenu(const QPoint& at);
    bool ShowFailure(const Status& status);

    UserInteraction& ui_;
    FileDialogs& dialogs_;
    std::unique_ptr<THWProjectGroup> group_;
    std::string fileName_;
    QTreeWidget* tree_;
    QTreeWidgetItem* root_ = nullptr;
    std::function<void(const std::string&)> openFile_;
    std::function<void(const std::string&)> groupFileUsed_;
};

}  // namespace quodex::gui
