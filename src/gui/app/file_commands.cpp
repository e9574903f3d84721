/*
 * Connects the File menu to the documents, the dialogs and the window. Simple commands call the
 * documents straight from their handler; those that take several steps have a method here. Two
 * rules run through these methods: the editor's text is synced into the record before its lines
 * are read or a bulk save starts, and a close that empties the list is followed by a new document,
 * so that the window has one to show.
 */
#include "app/file_commands.h"

#include <QCoreApplication>
#include <QProcess>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/properties_dialog.h"
#include "app/text_file.h"
#include "common/file_replacer.h"
#include "editor/text_editor.h"

namespace quodex::gui {

FileCommands::FileCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {}

void FileCommands::Install() {
    CommandRegistry& c = context_.commands;
    Documents& docs = context_.documents;
    const QString file = "&File";
    c.Register({cmd::kFileNew, "&New", QKeySequence("Ctrl+N"), "New", file},
               [&docs] { docs.NewDocument(); });
    c.Register({cmd::kOpen, "&Open", QKeySequence("Ctrl+O"), "Open", file},
               [&docs] { docs.ShowOpen(false); });
    c.Register({cmd::kOpenEdit, "Open in &Edit Mode", {}, "Open in Edit Mode", file},
               [&docs] { docs.ShowOpen(true); });
    c.Register({cmd::kSwitchEditMode,
                "S&witch to Edit Mode",
                {},
                "Reopen the document in edit mode",
                file},
               [&docs] { docs.SwitchToEditMode(); });
    // The flags are reopen, saveAs and askRemote; Save As below differs only in the second.
    c.Register({cmd::kSave, "&Save", QKeySequence("Ctrl+S"), "Save", file},
               [&docs] { docs.SaveDocument(true, false, true); });
    c.Register({cmd::kSaveAs, "Save &As...", {}, "Save As", file},
               [&docs] { docs.SaveDocument(true, true, true); });
    c.Register({cmd::kSaveAll, "Save All", QKeySequence("Ctrl+Shift+S"), "Save All", file},
               [this] { SaveAll(); });
    c.Register({cmd::kSaveSelection, "Save Selection", {}, "Save Selection", file},
               [this] { SaveSelection(); });
    // Qt shows the doubled ampersand as a single one; a lone one would mark a shortcut letter.
    c.Register(
        {cmd::kSaveAndClose, "Save && Close", QKeySequence("Ctrl+Shift+C"), "Save & Close", file},
        [this] { SaveAndClose(); });
    c.Register({cmd::kClose, "&Close", QKeySequence("Ctrl+F4"), "Close", file},
               [this] { Close(); });
    c.Register({cmd::kCloseAll, "Close All", {}, "Close All", file}, [this] { CloseAll(); });
    c.Register({cmd::kProperties, "Properties...", {}, "Properties", file},
               [this] { Properties(); });
    c.Register({cmd::kNewWindow, "New Window", {}, "New Window", file}, [this] { NewWindow(); });
    // close() sends the window a close event, which it can refuse, rather than ending the program
    // outright.
    c.Register({cmd::kExit, "E&xit", QKeySequence("Alt+F4"), "Exit", file},
               [this] { context_.window.close(); });
}

void FileCommands::SaveAll() {
    Documents& docs = context_.documents;
    // The view state is stored before the saving and restored last, so that the user's place in
    // the text survives what happens in between.
    docs.StoreViewState();
    docs.SyncDocumentText();
    docs.SaveCheckAll(false, false);
    docs.UpdatePosition();
    docs.RestoreViewState();
}

void FileCommands::SaveSelection() {
    Documents& docs = context_.documents;
    docs.SyncDocumentText();
    const auto doc = docs.Current();
    // The null test must stay first, because the next one dereferences doc.
    if (!doc || doc->Lines().Empty() || context_.editor.length() == 0) {
        ShowError(context_.ui, "There are no lines in the editor to be saved");
        return;
    }
    std::optional<std::string> target = context_.fileDialogs.SaveFile(std::string(), std::string());
    if (!target)
        return;
    Status written =
        FileReplacer::Replace(*target, [&](OutputWriter& out) { out.Write(doc->Lines().Text()); });
    if (!written)
        ShowError(context_.ui, written.error());
}

void FileCommands::SaveAndClose() {
    Documents& docs = context_.documents;
    const auto doc = docs.Current();
    if (!doc)
        return;
    if (doc->EditMode()) {
        // No reopen is asked for, as the document closes next. When the save returns false the
        // document stays open; when it succeeds, closing needs no second check.
        if (docs.SaveDocument(false, false, true))
            docs.CloseDocument(false);
    } else if (ConfirmYesNo(context_.ui, kMsgReadModeNotSaved)) {
        docs.CloseDocument(false);
    }
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::Close() {
    Documents& docs = context_.documents;
    // If the document stays open, Count is still at least 1 and nothing is added; closing the only
    // one brings Count to 0 and a new document takes its place.
    docs.CloseDocument(true);
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::CloseAll() {
    Documents& docs = context_.documents;
    docs.SyncDocumentText();
    // Closing and asking are both on here, where Save All passes both as false.
    docs.SaveCheckAll(true, true);
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::Properties() {
    const auto doc = context_.documents.Current();
    if (!doc)
        return;
    if (doc->IsNewFile()) {
        Inform(context_.ui, "You must save the file first");
        return;
    }
    PropertiesDialog dialog(QString::fromStdString(doc->Filename()), &context_.window);
    (void)context_.dialogs.Run(dialog);
}

void FileCommands::NewWindow() {
    // Starts the same executable as a separate process, which keeps running when this one ends.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

}  // namespace quodex::gui
