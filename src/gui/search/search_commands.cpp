/*
 * Turns the Search menu's commands into searches of the window's current document. Find and
 * Replace pick a candidate text and meet in ShowSearchDialog, which stores the user's choices in
 * settings_ and goes on to RunSearch; Find Next and Find Previous enter RunSearch directly and so
 * reuse those choices. The long-line commands bypass settings_ and run_: they share
 * longLineThreshold_ and FindLongLineFrom, and use host_ just to select the result. The menu
 * entries exist once Install has run, and without a document the commands do nothing.
 */
#include "search/search_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/wait_cursor.h"
#include "editor/text_editor.h"
#include "search/long_lines.h"
#include "search/search_dialogs.h"

namespace quodex::gui {

// Members are initialised in the order the header declares them, so settings_ and host_ must stay
// declared before run_, which is built from both.
SearchCommands::SearchCommands(const CommandContext& context)
    : QObject(&context.window), context_(context), host_(context), run_(settings_, host_) {
    setObjectName("searchCommands");
}

void SearchCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString menu = "&Search";
    c.Register({cmd::kFind, "&Find...", QKeySequence("Ctrl+F"), "Find text", menu},
               [this] { Find(); });
    c.Register({cmd::kReplace, "&Replace...", QKeySequence("Ctrl+R"), "Replace text", menu},
               [this] { Replace(); });
    // The stored direction is read when the key is pressed, so after a backward search F3 also
    // goes backward; Shift+F3 ignores the stored direction.
    c.Register({cmd::kFindNext, "Find Next", QKeySequence("F3"),
                "Find Next|Find the next occurence of the last find", menu},
               [this] { RunSearch(false, settings_.backward); });
    c.Register({cmd::kFindPrevious, "Find Previous", QKeySequence("Shift+F3"),
                "Find Previous|Find the previous occurence of the last find", menu},
               [this] { RunSearch(false, true); });
    c.Register({cmd::kLongLines, "&Long Lines", {}, "Find lines with a number of charactors", menu},
               [this] { LongLines(); });
    c.Register({cmd::kNextLongLine, "Next Long Line", {}, {}, menu}, [this] { NextLongLine(); });
}

bool SearchCommands::HasDocument() const {
    return context_.documents.Current() != nullptr;
}

void SearchCommands::Find() {
    if (!HasDocument())
        return;
    // The selection becomes the search text even when the dialog is then cancelled.
    std::string selected = host_.SelectedBytes();
    // Without a selection the last search text stays in place and is offered again.
    if (!selected.empty())
        settings_.searchText = std::move(selected);
    ShowSearchDialog(false);
}

void SearchCommands::Replace() {
    if (!HasDocument())
        return;
    if (!context_.documents.Current()->EditMode() &&
        !ConfirmYesNo(context_.ui, kMsgReplaceNotInEditMode))
        return;
    std::string candidate = host_.SelectedBytes();
    if (candidate.empty()) {
        const QString clip = QGuiApplication::clipboard()->text();
        // Converted to the editor's own encoding, because search texts are kept as bytes.
        candidate = (context_.editor.SingleByte() ? clip.toLatin1() : clip.toUtf8()).toStdString();
    }
    ShowSearchDialog(true, candidate);
}

void SearchCommands::ShowSearchDialog(bool replace, const std::string& candidate) {
    const bool singleByte = context_.editor.SingleByte();
    std::unique_ptr<TTextSearchDialog> dialog =
        replace ? std::make_unique<TTextReplaceDialog>(&context_.window, singleByte)
                : std::make_unique<TTextSearchDialog>(&context_.window, singleByte);
    dialog->Fill(settings_);
    // Replace offers the selection (else the clipboard) only when there is no search text yet.
    if (replace && settings_.searchText.empty() && !candidate.empty())
        dialog->SetSearchText(candidate);
    // Cancelling returns before Store, so the dialog's edits are dropped.
    if (!context_.dialogs.Run(*dialog))
        return;
    dialog->Store(settings_);
    dialog.reset();
    run_.searchFromCaret = settings_.fromCaret;
    if (settings_.searchText.empty())
        return;
    RunSearch(replace, settings_.backward);
    run_.searchFromCaret = true;
}

void SearchCommands::RunSearch(bool replace, bool backward) {
    if (!HasDocument())
        return;
    // Only a plain find shows the wait cursor; a replace may stop to ask about an occurrence. The
    // optional keeps the cursor until the method returns.
    std::optional<WaitCursor> wait;
    if (!replace)
        wait.emplace();
    const Status status = run_.Run(replace, backward);
    if (!status.ok())
        ShowError(context_.ui, status.error());
    context_.documents.UpdatePosition();
}

void SearchCommands::LongLines() {
    if (!HasDocument())
        return;
    const auto entry = context_.ui.InputBox("Search for a line longer then", "Line Length", "0");
    // A cancelled box counts as "0", the same as the text it opens with.
    longLineThreshold_ = ParseLongLineThreshold(entry.value_or("0"));
    FindLongLineFrom(context_.editor.DocumentLineOf(context_.editor.CaretLine()));
}

void SearchCommands::NextLongLine() {
    if (!HasDocument())
        return;
    TextEditor& e = context_.editor;
    // The line found last (still selected) is skipped.
    FindLongLineFrom(e.DocumentLineOf(e.CaretLine()) + (e.hasSelectedText() ? 1 : 0));
}

void SearchCommands::FindLongLineFrom(LineCount line) {
    WaitCursor wait;
    TextEditor& e = context_.editor;
    EditorText text(e);
    const bool utf8 = !e.SingleByte();
    const auto found = FindLongLine(text, line, longLineThreshold_, utf8);
    // With no match the caret and selection stay as they are, without a message.
    if (!found)
        return;
    e.setFocus();
    // Columns 1 up to the threshold: the first threshold - 1 characters are selected.
    const long start = e.PositionOfBytePoint({*found, 0});
    // With a threshold of 81 and a line starting at position 500, 80 characters are selected, up
    // to 580 in single-byte text. UTF-8 characters can take several bytes, so there the end is
    // found by stepping over characters. A threshold of 0 gives 0 characters, not -1.
    const long chars = std::max(0LL, longLineThreshold_ - 1);
    const long end = utf8 ? e.PositionAfterCharacters(start, chars) : start + chars;
    host_.Select(start, end);
    context_.documents.UpdatePosition();
}

}  // namespace quodex::gui
