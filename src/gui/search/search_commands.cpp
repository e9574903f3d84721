#include "search/search_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "editor/text_editor.h"
#include "search/long_lines.h"
#include "search/search_dialogs.h"

namespace quodex::gui {

namespace {
using Sci = QsciScintillaBase;
}  // namespace

SearchCommands::SearchCommands(TfQXEdit& window)
    : QObject(&window), window_(window), host_(window), run_(settings_, host_) {
    setObjectName("searchCommands");
    dialogStep_ = [](TTextSearchDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void SearchCommands::Install() {
    CommandRegistry& c = window_.Commands();
    const QString menu = "&Search";
    c.Register({"aFind", "&Find...", QKeySequence("Ctrl+F"), "Find text", menu},
               [this] { Find(); });
    c.Register({"aReplace", "&Replace...", QKeySequence("Ctrl+R"), "Replace text", menu},
               [this] { Replace(); });
    c.Register({"aFindNext", "Find Next", QKeySequence("F3"),
                "Find Next|Find the next occurence of the last find", menu},
               [this] { RunSearch(false, settings_.backward); });
    c.Register({"afindprevious", "Find Previous", QKeySequence("Shift+F3"),
                "Find Previous|Find the previous occurence of the last find", menu},
               [this] { RunSearch(false, true); });
    c.Register({"aLongLn", "&Long Lines", {}, "Find lines with a number of charactors", menu},
               [this] { LongLines(); });
    c.Register({"aNextLong", "Next Long Line", {}, {}, menu}, [this] { NextLongLine(); });
}

bool SearchCommands::HasDocument() const {
    return window_.Docs().Current() != nullptr;
}

void SearchCommands::Find() {
    if (!HasDocument())
        return;
    // The selection becomes the search text even when the dialog is then cancelled.
    std::string selected = host_.SelectedBytes();
    if (!selected.empty())
        settings_.searchText = std::move(selected);
    ShowSearchDialog(false);
}

void SearchCommands::Replace() {
    if (!HasDocument())
        return;
    if (!window_.Docs().Current()->EditMode &&
        !ConfirmYesNo(window_.Interaction(), kMsgReplaceNotInEditMode))
        return;
    std::string candidate = host_.SelectedBytes();
    if (candidate.empty()) {
        const QString clip = QGuiApplication::clipboard()->text();
        candidate = (window_.Editor().SingleByte() ? clip.toLatin1() : clip.toUtf8()).toStdString();
    }
    ShowSearchDialog(true, candidate);
}

void SearchCommands::ShowSearchDialog(bool replace, const std::string& candidate) {
    const bool singleByte = window_.Editor().SingleByte();
    std::unique_ptr<TTextSearchDialog> dialog =
        replace ? std::make_unique<TTextReplaceDialog>(&window_, singleByte)
                : std::make_unique<TTextSearchDialog>(&window_, singleByte);
    dialog->Fill(settings_);
    // Replace offers the selection (else the clipboard) only when there is no search text yet.
    if (replace && settings_.searchText.empty() && !candidate.empty())
        dialog->SetSearchText(candidate);
    if (!dialogStep_(*dialog))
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
    std::optional<WaitCursor> wait;
    if (!replace)
        wait.emplace();
    const Status status = run_.Run(replace, backward);
    if (!status.ok())
        ShowError(window_.Interaction(), status.error());
    window_.Docs().UpdatePosition();
}

void SearchCommands::LongLines() {
    if (!HasDocument())
        return;
    const auto entry =
        window_.Interaction().InputBox("Search for a line longer then", "Line Length", "0");
    longLineThreshold_ = ParseLongLineThreshold(entry.value_or("0"));
    FindLongLineFrom(window_.Editor().CaretLine());
}

void SearchCommands::NextLongLine() {
    if (!HasDocument())
        return;
    TextEditor& e = window_.Editor();
    // The line found last (still selected) is skipped.
    FindLongLineFrom(e.CaretLine() + (e.hasSelectedText() ? 1 : 0));
}

void SearchCommands::FindLongLineFrom(LineCount line) {
    WaitCursor wait;
    TextEditor& e = window_.Editor();
    EditorText text(e);
    const bool utf8 = !e.SingleByte();
    const auto found = FindLongLine(text, line, longLineThreshold_, utf8);
    if (!found)
        return;
    e.setFocus();
    // Columns 1 up to the threshold: the first threshold - 1 characters are selected.
    const long start =
        e.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(*found));
    const long chars = std::max(0LL, longLineThreshold_ - 1);
    const long end =
        utf8 ? e.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), chars)
             : start + chars;
    host_.Select(start, end);
    window_.Docs().UpdatePosition();
}

}  // namespace quodex::gui
