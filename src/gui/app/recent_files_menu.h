#pragma once

#include <QObject>
#include <string>
#include <vector>

class QMenu;

namespace quodex::gui {

// The "&Recent Files" submenu over recent.lst: the last ten files opened, newest first.
class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    explicit RecentFilesMenu(QMenu* menu);

    // Adds fileName unless it is empty or was the path added last (case-sensitive), then
    // rebuilds the menu. Answers the file system's text when recent.lst cannot be written.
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
};

}  // namespace quodex::gui
