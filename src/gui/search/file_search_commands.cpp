/*
 * Carries a search across files from the menu command to the list of results. ExtendedFindReplace
 * fills the dialog with the values used last, and the dialog runs the search through the function
 * it is given before it closes. The places found and the entries skipped are therefore complete
 * when the dialog returns, and are then written to the list in that order. A double-clicked row
 * comes back through OpenResult.
 */
#include "search/file_search_commands.h"

#include <QLineEdit>
#include <filesystem>
#include <vector>

#include "app/block_navigator.h"
#include "app/clock.h"
#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/tools_panel.h"
#include "editor/text_editor.h"
#include "search/file_list_window.h"
#include "search/file_search.h"
#include "search/file_search_dialog.h"

namespace quodex::gui {

// The main window is the QObject parent and deletes this object with itself.
FileSearchCommands::FileSearchCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    setObjectName("fileSearchCommands");
}

void FileSearchCommands::Install() {
    context_.commands.Register(
        {cmd::kExtendedFindReplace,
         "Extended Find && Replace",
         {},
         "Extended File & Replace|Search multiple documents at the same time",
         "&Search"},
        [this] { ExtendedFindReplace(); });
}

TdFileList& FileSearchCommands::Results() {
    if (!results_) {
        results_ = new TdFileList(
            &context_.window,
            [this](const std::string& file, long long line) { OpenResult(file, line); });
        // An explicit hide keeps the list, a child of the main window, from appearing along with
        // it before it is docked.
        results_->hide();
    }
    return *results_;
}

void FileSearchCommands::ExtendedFindReplace() {
    UserInteraction& ui = context_.ui;
    const bool singleByte = context_.editor.SingleByte();
    // The last member, currentFile, stays empty unless the current document has a file name.
    TdFindReplace::Defaults defaults{lastFind_, lastReplace_, lastFolder_, lastFileTypes_, {}};
    const auto& doc = context_.documents.Current();
    if (doc && !doc->IsNewFile() && !doc->Filename().empty()) {
        // Until documents carry a highlighter, the file types stay the last ones used.
        defaults.folder = std::filesystem::path(doc->Filename()).parent_path().string() + '/';
        defaults.currentFile = doc->Filename();
    }
    // Both are filled by reference while the dialog is open, so they are declared before it and
    // outlive it.
    std::vector<FileSearchResult> found;
    FileSearchOutcome outcome;
    TdFindReplace dialog(&context_.window, ui, singleByte, [&](const FileSearchRequest& request) {
        ProgressThrottle progress(ui);
        SearchFileOperations operations;
        outcome = RunFileSearch(
            request, ui, progress,
            [&found](const FileSearchResult& result) { found.push_back(result); }, operations);
    });
    dialog.Fill(defaults);
    // Cancelling returns before anything is remembered or cleared, so the earlier results stay in
    // the list.
    if (!context_.dialogs.Run(dialog))
        return;
    // Only the texts and file types are taken from this request, so the replace flag passed here
    // does not matter.
    const FileSearchRequest asked = dialog.Request(false);
    // Read from the box and not from the request, because Request puts the document's own folder
    // in its place when "Current Document" is chosen.
    lastFolder_ = dialog.FolderBox()->text().toStdString();
    lastFileTypes_ = asked.fileTypes;
    lastFind_ = asked.findText;
    lastReplace_ = asked.replaceText;

    TdFileList& results = Results();
    // Repainting is held back until the list is filled, so a long result is not drawn row by row.
    results.setUpdatesEnabled(false);
    results.clear();
    for (const FileSearchResult& result : found)
        results.AddResult(result, singleByte);
    for (const SkippedEntry& entry : outcome.skipped)
        AddSkipped(results, entry);
    results.FitColumns();
    results.setUpdatesEnabled(true);
    context_.tools.DockToolWindow(&results);
}

void FileSearchCommands::AddSkipped(TdFileList& results, const SkippedEntry& entry) {
    const std::string::size_type slash = entry.path.rfind('/');
    FileSearchResult row;
    // "/src/lib/x.txt" is split into folder "/src/lib" and name "x.txt"; a path without a slash
    // becomes the name alone.
    row.folder = slash == std::string::npos ? std::string() : entry.path.substr(0, slash);
    row.name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    row.text = (entry.folder ? "folder not searched: " : "file not searched: ") + entry.reason;
    results.AddResult(row, false);
    // No line to go to, and nothing to open: the row only tells what the walk passed by.
    QTreeWidgetItem* item = results.topLevelItem(results.topLevelItemCount() - 1);
    // AddResult has written a number into this cell, which would read as a real line.
    item->setText(TdFileList::kLine, QString());
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
}

void FileSearchCommands::OpenResult(const std::string& file, long long line) {
    // When the document does not open, the caret must not jump in the one still shown.
    if (!context_.documents.OpenDocument(file, false))
        return;
    context_.navigator.GotoLine(LineNumber(line));
    context_.editor.setFocus();
}

}  // namespace quodex::gui
