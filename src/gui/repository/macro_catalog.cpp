/*
 * Keystroke macros are stored as files in a catalog tree and played back from there. The
 * constructor hands this class's own actions to a RepositoryWindow as verbs, so a toolbar click or
 * double-click there comes back here and works on the window's selection. Playing loads the
 * selected file into the recorder and then starts it; capturing goes the other way, the recorder
 * writing its macro to a file that then gets a node.
 */
#include "repository/macro_catalog.h"

#include <sys/stat.h>
#include <QAction>
#include <QTreeWidgetItem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/program_folder.h"
#include "app/user_interaction.h"
#include "macros/keystroke_macros.h"
#include "repository/code_repository.h"
#include "repository/repository_window.h"

namespace quodex::gui {

namespace {

// True just for a regular file. stat follows links, so a link to a file counts, while a folder or
// a missing path does not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

MacroCatalog::MacroCatalog(const CommandContext& context, KeystrokeMacros& recorder)
    : QObject(&context.window), context_(context), recorder_(recorder) {
    RepositoryVerbs verbs;
    // The window's fixed slots are given playing verbs here: the one it registers as "anew" plays
    // once, and "aOpen" plays per line.
    verbs.newEntry = {"&New", "New", QKeySequence("Ctrl+N"), "media-playback-start",
                      [this] { PlayOnce(); }};
    verbs.capture = {"Capture SQL", "Capture", {}, "media-record", [this] { Capture(); }};
    verbs.openEntry = {"&Play", "Play", QKeySequence("Ctrl+O"), "media-seek-forward",
                       [this] { PlayPerLine(); }};
    // Macros are not edited as text here.
    verbs.editText = {"Edit Text", "Edit Text", {}, "document-edit", [] {}};
    verbs.activate = [this] { PlayOnce(); };
    // Owned by the main window as its Qt parent, as this object is, so neither is deleted by hand.
    window_ = new RepositoryWindow(context.window, context.ui, "Macro Catalog", "macros", verbs);
    window_->setObjectName("TfMacCat");
}

void MacroCatalog::Install() {
    context_.commands.Register(
        {cmd::kMacroRepository,
         "Macro Repository",
         {},
         "Macro Repository|Store you frequently used marcos here for quick recall",
         "&Tools"},
        [this] { Show(); });
}

void MacroCatalog::Show() {
    // Has to come before the showing, which builds the root's path from the base folder.
    window_->SetBaseFolder(ProgramFolder());
    window_->ShowBesideMainWindow();
}

void MacroCatalog::PlayOnce() {
    Play(false);
}

void MacroCatalog::PlayPerLine() {
    Play(true);
}

void MacroCatalog::Play(bool perLine) {
    QTreeWidgetItem* selected = window_->SelectedPiece();
    if (!selected)
        return;
    const std::string path = RepositoryWindow::PathOf(selected);
    // The tree shows the disk as it was last scanned, so the file may have gone since; then
    // nothing happens.
    if (!IsFile(path))
        return;
    // A file that is not a macro is reported with its path and nothing of it is played.
    if (Status loaded = recorder_.OpenFile(path); !loaded.ok()) {
        ShowError(context_.ui, loaded.error());
        return;
    }
    if (perLine)
        recorder_.PlayPerLine();
    else
        recorder_.Play();
}

void MacroCatalog::Capture() {
    QTreeWidgetItem* selected = window_->Selected();
    if (!selected) {
        Inform(context_.ui, "Select Catalog first");
        return;
    }
    // A selected piece stands for the catalog it is in. A piece at the top has a null parent,
    // which IsCatalog answers with false, so the capture ends there.
    QTreeWidgetItem* catalog =
        RepositoryWindow::IsCatalog(selected) ? selected : selected->parent();
    if (!RepositoryWindow::IsCatalog(catalog))
        return;
    // The playback command's enabled state tells whether there is a macro. It is asked before the
    // name, so nobody types one for nothing.
    const QAction* playback = context_.commands.Action(cmd::kMacroPlay);
    if (!playback || !playback->isEnabled()) {
        Inform(context_.ui, "There is no macro to capture.");
        return;
    }
    const std::optional<std::string> name = context_.ui.InputBox("Enter Name", "Name", "");
    if (!name || name->empty())
        return;
    Result<std::string> added =
        AddPieceWith(RepositoryWindow::PathOf(catalog), *name,
                     [this](const std::string& path) { return recorder_.SaveFile(path); });
    if (!added.ok()) {
        ShowError(context_.ui, added.error());
        return;
    }
    // The node is added after the file is saved, with the path the save returned, so a failed
    // capture leaves the tree as it was.
    window_->AddPieceNode(catalog, QString::fromUtf8(*name), added.value());
}

}  // namespace quodex::gui
