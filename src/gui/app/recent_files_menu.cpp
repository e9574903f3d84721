/*
 * Keeps a submenu in step with a list file. Adding a path goes through AddRecent, and the menu is
 * then rebuilt from what LoadRecent puts in list_.
 */
#include "app/recent_files_menu.h"

#include <QMenu>

#include "app/recent_list.h"

namespace quodex::gui {

RecentFilesMenu::RecentFilesMenu(QMenu* menu, std::string listName)
    : QObject(menu), menu_(menu), listName_(std::move(listName)) {}

std::string RecentFilesMenu::AddCurrentToRecent(const std::string& fileName) {
    std::string error;
    if (!fileName.empty() && fileName != lastAdded_) {
        Status added = AddRecent(list_, fileName, listName_);
        if (!added.ok())
            error = added.error();
        // Set after a failed write too, so the same path is not tried again until another one has
        // been added.
        lastAdded_ = fileName;
    }
    BuildRecentMenu();
    return error;
}

void RecentFilesMenu::BuildRecentMenu() {
    (void)LoadRecent(list_, listName_);
    menu_->clear();
    for (std::size_t i = 0; i < list_.size(); ++i) {
        QString caption = QString::fromStdString(RecentMenuCaption(i, list_[i]));
        QAction* item = menu_->addAction(caption);
        // The path is read back out of the caption, so RecentCaptionPath has to undo whatever
        // RecentMenuCaption adds.
        connect(item, &QAction::triggered, this, [this, caption] {
            emit openRequested(QString::fromStdString(RecentCaptionPath(caption.toStdString())));
        });
    }
}

}  // namespace quodex::gui
