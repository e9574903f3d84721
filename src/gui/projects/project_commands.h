#pragma once

#include <QObject>

#include "app/command_context.h"

namespace quodex::gui {

class ProjectWindow;
class RecentFilesMenu;
class SidePanel;

// The "&Project" menu, File > "Open Project Group" and "Recent Projects", and View > "Project
// Window": the project window docked in the side panel and driven from the main window.
class ProjectCommands : public QObject {
    Q_OBJECT
  public:
    ProjectCommands(const CommandContext& context, SidePanel& side);
    void Install();

    void Toggle();
    void Dock();
    void OpenGroup();
    void AddCurrentFile();
    void AddOpenFiles();
    ProjectWindow& Window() { return *window_; }
    RecentFilesMenu& Recent() { return *recent_; }

  private:
    CommandContext context_;
    SidePanel& side_;
    ProjectWindow* window_;
    RecentFilesMenu* recent_ = nullptr;
};

}  // namespace quodex::gui
