/*
 * Keeps pieces of text as files in catalogs and moves them to and from an editor. RepositoryWindow
 * shows the tree and calls back through the verbs set in the constructor; the three ways of adding
 * a piece each gather a catalog, a name and a text, and meet in StorePiece. The editor is reached
 * only through links_, which ShowFor replaces at each showing, so one window can serve different
 * editors in turn. Activating a piece reads its file afresh, prepares the text and hands it to
 * insertText.
 */
#include "repository/code_repository_commands.h"

#include <QTreeWidgetItem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/file_dialogs.h"
#include "app/program_folder.h"
#include "app/text_file.h"
#include "app/user_interaction.h"
#include "editor/editor_edits.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"
#include "repository/code_repository.h"
#include "repository/replacement_tags.h"
#include "repository/repository_window.h"
#include "repository/text_entry_dialog.h"

namespace quodex::gui {

CodeRepositoryCommands::CodeRepositoryCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    RepositoryVerbs verbs;
    verbs.newEntry = {"&New", "New", QKeySequence("Ctrl+N"), "document-new",
                      [this] { NewPiece(); }};
    verbs.capture = {"Capture SQL", "Capture", {}, "edit-paste", [this] { CapturePiece(); }};
    verbs.openEntry = {"&Open", "Open", QKeySequence("Ctrl+O"), "document-import",
                       [this] { AddPieceFromFile(); }};
    verbs.editText = {"Edit Text", "Edit Text", {}, "story-editor", [this] { EditPiece(); }};
    verbs.activate = [this] { InsertPiece(); };
    window_ = new RepositoryWindow(context.window, context.ui, "Repository", "reposit", verbs);
    window_->setObjectName("TfSQLCata");
}

void CodeRepositoryCommands::Install() {
    context_.commands.Register({cmd::kCodeRepository,
                                "Code Repository",
                                {},
                                "Code Repository|Keep pieces of text here for quick recall",
                                "&Tools"},
                               [this] { Show(); });
}

void CodeRepositoryCommands::Show() {
    TextEditor& editor = context_.editor;
    // The links keep a reference to the editor and run later, when a button is used, so the editor
    // must outlive their use.
    ShowFor(context_.window, {[&editor](const std::string& text) {
                                  InsertAtCaret(editor, text);
                                  // Returns the focus from the repository window, so typing
                                  // continues in the editor.
                                  editor.setFocus();
                              },
                              [&editor] { return SelectedBytes(editor); },
                              [&editor] { return editor.LineEndsInUse(); }});
}

void CodeRepositoryCommands::ShowFor(QWidget& anchor, Links links) {
    links_ = std::move(links);
    const std::string base = context_.options.RepositoryDirectory();
    // Folder and tag prompting are read from the options at each showing; a changed option takes
    // effect the next time the window is shown. An empty directory means the program folder.
    window_->SetBaseFolder(base.empty() ? ProgramFolder() : base);
    promptForTags_ = context_.options.PromptForReplacementTags();
    window_->ShowBeside(anchor);
}

// The piece is stored before its node is made, so a failure leaves the tree as it was. The node
// gets the value AddPiece returned rather than a path put together here.
void CodeRepositoryCommands::StorePiece(QTreeWidgetItem* catalog, const std::string& name,
                                        const std::string& text) {
    Result<std::string> added = AddPiece(RepositoryWindow::PathOf(catalog), name, text);
    if (!added.ok()) {
        ShowError(context_.ui, added.error());
        return;
    }
    window_->AddPieceNode(catalog, QString::fromUtf8(name), added.value());
}

// The catalog is settled before anything is asked, and cancelling either question stores nothing.
// An empty name counts as cancelling.
void CodeRepositoryCommands::NewPiece() {
    QTreeWidgetItem* catalog = window_->TargetCatalog();
    if (!catalog)
        return;
    const std::optional<std::string> name = context_.ui.InputBox("Enter Name", "Name", "");
    if (!name || name->empty())
        return;
    TextEntryDialog entry(window_, "Enter Text");
    if (!context_.dialogs.Run(entry))
        return;
    StorePiece(catalog, *name, entry.Text());
}

void CodeRepositoryCommands::CapturePiece() {
    QTreeWidgetItem* catalog = window_->TargetCatalog();
    if (!catalog)
        return;
    // The link may be unset, so it is tested before the call. Checking here spares the user naming
    // a piece that would have no text.
    if (!links_.selectedText || links_.selectedText().empty()) {
        Inform(context_.ui, "There is no text to capture.");
        return;
    }
    const std::optional<std::string> name = context_.ui.InputBox("Enter Name", "Name", "");
    if (!name || name->empty())
        return;
    // The selection as it is now, after the question.
    StorePiece(catalog, *name, links_.selectedText());
}

void CodeRepositoryCommands::AddPieceFromFile() {
    QTreeWidgetItem* selected = window_->Selected();
    if (!selected) {
        Inform(context_.ui, "Select Catalog first");
        return;
    }
    // A selected piece ends the command without a message; only a missing selection gets one. The
    // other two ways of adding ask TargetCatalog instead.
    if (!RepositoryWindow::IsCatalog(selected))
        return;
    const std::optional<std::string> name = context_.ui.InputBox("Enter Name", "Name", "");
    if (!name || name->empty())
        return;
    const std::optional<std::string> file = context_.fileDialogs.OpenFileOf(
        {"Select File to Add", {"All Files (*)"}, QString()}, std::string());
    if (!file)
        return;
    Result<std::string> text = ReadWholeFile(*file);
    if (!text.ok()) {
        ShowError(context_.ui, text.error());
        return;
    }
    // The file's text is copied into the catalog as a new piece; the chosen file itself is only
    // read.
    StorePiece(selected, *name, text.value());
}

void CodeRepositoryCommands::EditPiece() {
    QTreeWidgetItem* selected = window_->SelectedPiece();
    if (!selected)
        return;
    const std::string path = RepositoryWindow::PathOf(selected);
    Result<std::string> text = ReadWholeFile(path);
    if (!text.ok()) {
        ShowError(context_.ui, text.error());
        return;
    }
    TextEntryDialog entry(window_, "Edit Text", text.value());
    if (!context_.dialogs.Run(entry))
        return;
    // Only the contents change, under the same path, so the tree needs no update. A cancelled
    // dialog never gets here.
    if (Status written = ReplaceFileContents(path, entry.Text()); !written.ok())
        ShowError(context_.ui, written.error());
}

void CodeRepositoryCommands::InsertPiece() {
    QTreeWidgetItem* selected = window_->SelectedPiece();
    if (!selected)
        return;
    // A piece deleted behind the window's back inserts nothing.
    const std::string stored = ReadWholeFile(RepositoryWindow::PathOf(selected)).value_or("");
    // promptForTags_ is the setting from the last showing. Line ends come from the linked editor,
    // or are CrLf when no such link was given.
    const std::string text = PieceTextToInsert(
        stored, promptForTags_,
        [this](const std::string& tag) {
            // The tag is both the question and the text first offered as its answer.
            return context_.ui.InputBox("Replace Parameter", tag, tag);
        },
        links_.lineEnds ? links_.lineEnds() : LineEnds::CrLf);
    // Catches an unreadable or empty piece as well as an empty result, so insertText is never
    // called with nothing to insert.
    if (text.empty())
        return;
    if (links_.insertText)
        links_.insertText(text);
}

}  // namespace quodex::gui
