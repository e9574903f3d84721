/*
 * Fills a menu it is given from the help entries in the options, one item per name and value pair,
 * and opens the value through the desktop when the item is triggered.
 */
#include "app/additional_help_menu.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

#include "options/options_holder.h"

namespace quodex::gui {

AdditionalHelpMenu::AdditionalHelpMenu(QMenu* menu, const Tfopts& options)
    : QObject(menu), menu_(menu), options_(options) {}

void AdditionalHelpMenu::Rebuild() {
    menu_->clear();
    for (int i = 0; i < options_.HelpEntryCount(); ++i) {
        const NameValueRow entry = options_.HelpEntry(i);
        QAction* item = menu_->addAction(QString::fromStdString(entry.name));
        const QString target = QString::fromStdString(entry.value);
        // The target is captured by value, so an item keeps the text it was built with until the
        // next Rebuild.
        connect(item, &QAction::triggered, this, [target] {
            const QUrl url = QUrl::fromUserInput(target);
            QDesktopServices::openUrl(url);
        });
    }
}

}  // namespace quodex::gui
