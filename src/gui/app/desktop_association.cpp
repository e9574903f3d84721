/*
 * Collects the program's path, its icon, the chosen patterns and the highlighters' extensions into
 * one Association, then hands it to AssociateFiles with a callback that rebuilds the MIME
 * database.
 */
#include "app/desktop_association.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "app/program_folder.h"
#include "associations/file_associations.h"

namespace quodex::gui {

Status AssociateWithDesktop(const std::vector<HighlighterFilter>& filters,
                            const std::string& patterns, bool includeText) {
    Association association;
    association.executable = QCoreApplication::applicationFilePath().toStdString();
    association.icon = ExecutableFolder() + "quodex.svg";
    for (const auto& extension : ExtensionsOfPatterns(patterns))
        association.patterns.push_back("*" + extension);
    for (const auto& highlighter : filters) {
        // A filter may carry a caption before the bar: "C files|*.c;*.h" yields "*.c;*.h". Without
        // a bar the whole string is taken as patterns.
        const auto bar = highlighter.filter.find('|');
        const std::string part =
            bar == std::string::npos ? highlighter.filter : highlighter.filter.substr(bar + 1);
        for (const auto& extension : ExtensionsOfPatterns(part))
            association.catalogue.push_back(extension);
    }
    association.includeText = includeText;
    return AssociateFiles(
        DesktopFoldersFromEnvironment(), association, [](const std::string& mime) {
            // The desktop finds a type of our own only once its database is
            // rebuilt.
            const QString tool = QStandardPaths::findExecutable("update-mime-database");
            // Where the tool is not installed the rebuild is skipped without an error; otherwise
            // the call waits until the tool has finished.
            if (!tool.isEmpty())
                QProcess::execute(tool, {QString::fromStdString(mime)});
        });
}

}  // namespace quodex::gui
