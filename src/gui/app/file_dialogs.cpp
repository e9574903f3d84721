/*
 * Shows Qt's file and folder dialogs modally and turns the user's choice into standard strings.
 * The general open and save dialogs take their filters from Filters(), which adds those given
 * through AppendFilter; the ones for a single command take title, filters and extension from its
 * FileDialogKind. A cancelled dialog gives an empty result, not an error.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

namespace quodex::gui {
namespace {

// Qt's own dialog (used when the desktop offers none) lists a folder with fixed column widths
// that cut long names short: each folder's columns are fitted to its entries once it is read.
void FitColumnsToContents(QFileDialog& dialog) {
    // These children belong to Qt's own dialog; when either is not found there is nothing to fit
    // and the dialog stays as it is.
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!model || !view)
        return;
    // The signal comes after a folder has been read, so the widths are measured on its real
    // entries, again for each folder entered. With view as the context object, the connection ends
    // when the view goes.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column)
            view->resizeColumnToContents(column);
    });
}

}  // namespace

QString QtFileDialogs::Filters() const {
    QStringList filters{"All Files (*)", "Text Files (*.txt *.dat *.csv)"};
    for (const auto& filter : extraFilters_)
        filters << QString::fromStdString(filter);
    // Qt expects ";;" between filters: with "Logs (*.log)" appended, the result is "All Files
    // (*);;Text Files (*.txt *.dat *.csv);;Logs (*.log)".
    return filters.join(";;");
}

std::vector<std::string> QtFileDialogs::OpenFiles(const std::string& folder) {
    QFileDialog dialog(parent_, "Open File", QString::fromStdString(folder), Filters());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix("txt");
    FitColumnsToContents(dialog);
    std::vector<std::string> files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles())
            files.push_back(file.toStdString());
    return files;
}

std::optional<std::string> QtFileDialogs::SaveFile(const std::string& folder,
                                                   const std::string& name) {
    QFileDialog dialog(parent_, "Save File", QString::fromStdString(folder), Filters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Applies to names typed without an extension: "notes" comes back as "notes.txt".
    dialog.setDefaultSuffix("txt");
    // The save dialog does not ask before replacing an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    FitColumnsToContents(dialog);
    if (!name.empty())
        dialog.selectFile(QString::fromStdString(name));
    // An accepted dialog with nothing selected counts as cancelled, which also keeps first() below
    // from running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFileOf(const FileDialogKind& kind,
                                                     const std::string& folder) {
    QFileDialog dialog(parent_, kind.title, QString::fromStdString(folder),
                       kind.filters.join(";;"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(kind.extension);
    FitColumnsToContents(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtFileDialogs::SaveFileOf(const FileDialogKind& kind,
                                                     const std::string& folder) {
    QFileDialog dialog(parent_, kind.title, QString::fromStdString(folder),
                       kind.filters.join(";;"));
    // DontConfirmOverwrite is not set here, so unlike SaveFile this dialog keeps Qt's question
    // before an existing file is replaced.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind.extension);
    FitColumnsToContents(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtFileDialogs::ChooseFolder(const QString& title,
                                                       const std::string& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(parent_, title, QString::fromStdString(folder));
    // Qt returns an empty string when the user cancels.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

}  // namespace quodex::gui
