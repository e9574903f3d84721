/*
 * Loads the catalogue's cache on construction and passes definition files to the installed
 * launcher or the desktop.
 */
#include "highlighters/highlighting.h"

#include <QDesktopServices>
#include <QUrl>

#include "options/options_holder.h"

namespace quodex::gui {

Highlighting::Highlighting(Tfopts& options, QObject* parent)
    : QObject(parent), options_(options), catalog_(options), pack_(options.ProgramFolder(), this) {
    (void)catalog_.LoadOrRebuildCache();
}

void Highlighting::StartDesigner(const std::string& hglPath) {
    // An empty std::function tests false; calling it would throw.
    if (designer_) {
        designer_(hglPath);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(hglPath)));
}

}  // namespace quodex::gui
