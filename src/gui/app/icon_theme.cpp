#include "app/icon_theme.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "app/program_folder.h"

namespace quodex::gui {
namespace {

// An icon every complete theme has; a theme without it is taken as no theme.
constexpr const char* kProbeIcon = "document-open";

}  // namespace

void UseIconTheme() {
    if (QIcon::hasThemeIcon(kProbeIcon))
        return;
    // Without a desktop session Qt may not search the system's icon folders at all.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths << folder;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::hasThemeIcon(kProbeIcon))
        return;
    const QString desktopTheme = QIcon::themeName();
    for (const char* theme : {"breeze", "Adwaita"}) {
        QIcon::setThemeName(theme);
        if (QIcon::hasThemeIcon(kProbeIcon))
            return;
    }
    QIcon::setThemeName(desktopTheme);
}

QIcon ThemeIcon(const QString& name, const QString& fallback) {
    if (fallback.isEmpty() || QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QIcon::fromTheme(fallback);
}

QIcon ProgramIcon() {
    const QString file = QString::fromStdString(ExecutableFolder()) + "quodex.svg";
    if (QFileInfo::exists(file))
        return QIcon(file);
    return QIcon::fromTheme("accessories-text-editor");
}

}  // namespace quodex::gui
