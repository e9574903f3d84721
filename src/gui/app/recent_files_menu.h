#pragma once

#include <QObject>
#include <string>
#include <vector>

class QMenu;

namespace quodex::gui {

// A submenu of recently used paths over its list file: "&Recent Files" over recent.lst (the
// default), "Recent Projects" over recprojs.lst. The last ten, newest first.
class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    explicit RecentFilesMenu(QMenu* menu, std::string listName = {});

    // Adds fileName unless it is empty or was the path added last (case-sensitive), then
    // rebuilds the menu. Answers the file system's text when the list cannot be written.
    std::string AddCurrentToRecent(const std::string& fileName);
    void BuildRecentMenu();
    const std::vector<std::string>& Entries() const { return list_; }
    QMenu* Menu() const { return menu_; }

  signals:
    void openRequested(const QString& fileName);

  private:
    QMenu* menu_;
    std::vector<std::string> list_;
    std::string lastAdded_;
    std::string listName_;
};

}  // namespace quodex::gui
