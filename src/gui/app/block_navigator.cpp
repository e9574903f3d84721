/*
 * Moves the editor through a document that may be shown one block of lines at a time: by menu
 * command, by cursor keys at the block's edges, or by line number or range. A move between blocks
 * runs PrepareMove first, then asks the document for the new block, and places the caret only
 * after documents_ has shown it. Where IsSmall holds, Next and Prior do nothing and GotoLine just
 * moves the caret.
 */
#include "app/block_navigator.h"

#include <QAction>
#include <QKeyEvent>
#include <charconv>
#include <cmath>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/wait_cursor.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// The whole text as a decimal integer, or -1.
LineCount LineNumberOf(const std::string& text) {
    LineCount value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects "12a"; a leading space or plus sign and a
    // number too large for LineCount fail as well. "-5" does parse, so callers must check the
    // range.
    if (error != std::errc() || end != text.data() + text.size())
        return -1;
    return value;
}

}  // namespace

BlockNavigator::BlockNavigator(Documents& documents, TextEditor& editor, UserInteraction& ui,
                               const Tfopts& options, QObject* parent)
    : QObject(parent), documents_(documents), editor_(editor), ui_(ui), options_(options) {
    connect(&editor_, &TextEditor::keyAboutToBePressed, this, &BlockNavigator::OnKey);
}

void BlockNavigator::InstallCommands(CommandRegistry& commands) {
    QAction* next = commands.Register(
        {cmd::kNextBlock, "&Next", QKeySequence("Ctrl+D"), "Next", "&View"}, [this] { Next(); });
    QAction* prior = commands.Register(
        {cmd::kPriorBlock, "&Prevous", QKeySequence("Ctrl+Shift+D"), "Prevous", "&View"},
        [this] { Prior(); });
    commands.Register(
        {cmd::kGotoLine, "&Goto Line", QKeySequence("Ctrl+G"), "Goto line #", "&Search"},
        [this] { GotoLineCommand(); });
    commands.Register({cmd::kLineRange, "Line Range", {}, {}, "&Search"},
                      [this] { LineRangeCommand(); });
    // The action pointers are captured by value because the lambda outlives this call through the
    // connection below.
    auto update = [this, next, prior] {
        const auto& doc = documents_.Current();
        const bool blocks = doc && !doc->IsSmall();
        next->setEnabled(blocks);
        prior->setEnabled(blocks);
    };
    connect(&documents_, &Documents::actionsChanged, this, update);
    // Sets the initial state, as the signal only brings later changes.
    update();
}

// Must run while the editor still shows the old block; after ShowDocument its text would be that
// of the new one.
void BlockNavigator::PrepareMove() {
    documents_.SyncDocumentText();
    documents_.StoreEditorHistory();
}

// True only when another block was shown. An error has already been told to the user when this
// returns false, and the caret is left for the caller to place.
bool BlockNavigator::Next() {
    const auto doc = documents_.Current();
    if (!doc || doc->IsSmall())
        return false;
    WaitCursor wait;
    PrepareMove();
    Result<bool> made = doc->Next(LinesCount(options_.DefaultLineFetch()));
    if (!made.ok()) {
        ShowError(ui_, made.error());
        return false;
    }
    if (made.value())
        documents_.ShowDocument();
    return made.value();
}

bool BlockNavigator::Prior() {
    const auto doc = documents_.Current();
    if (!doc || doc->IsSmall())
        return false;
    WaitCursor wait;
    PrepareMove();
    if (!doc->Prior())
        return false;
    documents_.ShowDocument();
    editor_.setCursorPosition(0, 0);
    documents_.UpdatePosition();
    return true;
}

// Sets *consumed only when a key brought in another block, and otherwise leaves it as it came.
void BlockNavigator::OnKey(QKeyEvent* event, bool* consumed) {
    const auto doc = documents_.Current();
    if (!doc)
        return;
    const int line = editor_.CaretLine();
    // Only the caret line is read, in place.
    const LineCount widthBefore = doc->MaxLineWidth();
    doc->UpdateMaxLineWidth(
        editor_.Range(editor_.LineStartPosition(line), editor_.LineEndPosition(line)));
    if (doc->MaxLineWidth() != widthBefore)
        editor_.SetScrollWidthChars(doc->MaxLineWidth());
    documents_.UpdatePosition();
    // With Shift, Ctrl or Alt held no block is changed. The keypad modifier is not in the mask, so
    // keypad arrows work like the others.
    if (doc->IsSmall() ||
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && line >= editor_.lines() - 1) {
        if (Next()) {
            *consumed = true;
            editor_.setCursorPosition(0, 0);
            documents_.UpdatePosition();
        }
    } else if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && line == 0) {
        if (Prior()) {
            *consumed = true;
            // Prior leaves the caret at the top, but moving up enters the block from below, so it
            // goes to the last line.
            editor_.setCursorPosition(editor_.lines() - 1, 0);
            documents_.UpdatePosition();
        }
    }
}

void BlockNavigator::GotoLineCommand() {
    std::optional<std::string> answer = ui_.InputBox("Goto line number", "Enter line number", "");
    if (answer)
        GotoLineNumber(*answer);
}

void BlockNavigator::GotoLineNumber(const std::string& text) {
    if (text.empty())
        return;
    LineCount n = LineNumberOf(text);
    // Line numbers count from 1: zero and negative numbers are no line either.
    if (n < 1) {
        ui_.ShowMessage("Please enter a valid line number", MessageType::Plain, MessageButtons::Ok);
        return;
    }
    GotoLine(LineNumber(n));
}

// Takes a line number counted from 1 within the whole document, not within the block shown.
void BlockNavigator::GotoLine(LineNumber line) {
    const auto doc = documents_.Current();
    if (!doc)
        return;
    if (doc->IsSmall()) {
        // Halves round to the even neighbour, as the line is centred in the window.
        const int half = static_cast<int>(std::nearbyint(editor_.LinesShown() / 2.0));
        // The editor counts lines in int: a line past its last goes to the last.
        const LineCount n =
            std::min<LineCount>(line.get(), std::max<LineCount>(editor_.DocumentLineCount(), 1));
        documents_.ViewOf(*doc).CaretY = n;
        // CaretY counts from 1 and the editor from 0, hence n - 1.
        editor_.SetCaretPlace(n - 1, 0);
        const LineCount shown = editor_.FirstEditorLineOf(n - 1);
        editor_.setFirstVisibleLine(static_cast<int>(std::max<LineCount>(0, shown - half)));
        // Read back from the editor, so that TopLine holds the position it really took.
        documents_.ViewOf(*doc).TopLine = editor_.firstVisibleLine();
    } else {
        const LinesCount fetch(options_.DefaultLineFetch());
        LocateAndShow([&](TQXFile& d) { return d.LocateRange(line, SaturatingAdd(line, fetch)); });
    }
    documents_.UpdatePosition();
}

void BlockNavigator::LineRangeCommand() {
    std::optional<std::string> answer = ui_.InputBox("Line Range", "Enter line range", "1500-2000");
    if (!answer || answer->empty())
        return;
    // Only the dash is checked here; an error from Locate is shown by LocateAndShow.
    if (answer->find('-') == std::string::npos) {
        ui_.ShowMessage("Please enter a valid line range", MessageType::Plain, MessageButtons::Ok);
        return;
    }
    LocateAndShow([&](TQXFile& d) { return d.Locate(*answer); });
    editor_.setFocus();
}

// A failure from locate is shown and leaves the display alone. True puts the caret at the top of
// the block; false may still place it on the document's GotoLine.
void BlockNavigator::LocateAndShow(const std::function<Result<bool>(TQXFile&)>& locate) {
    const auto doc = documents_.Current();
    if (!doc)
        return;
    PrepareMove();
    // Remembered so that the caret is placed by line only if the block is still the same
    // afterwards.
    const LinesCount startBefore = doc->StartLine();
    const std::size_t countBefore = doc->Lines().Count();
    // The inner scope ends the wait cursor before an error message can open.
    Result<bool> made = [&] {
        WaitCursor wait;
        return locate(*doc);
    }();
    if (!made.ok()) {
        ShowError(ui_, made.error());
        return;
    }
    documents_.ShowDocument();
    if (made.value()) {
        editor_.setCursorPosition(0, 0);
        editor_.setFirstVisibleLine(0);
    } else if (const std::optional<LineNumber> line = doc->GotoLine();
               line && doc == documents_.Current() && doc->StartLine() == startBefore &&
               doc->Lines().Count() == countBefore && line->LinesBefore() >= startBefore &&
               line->LinesBefore() <
                   startBefore + LinesCount(static_cast<LineCount>(countBefore))) {
        // The row is relative to the block: with 1000 lines before it and 500 in it, a line with
        // 1199 before it lands on row 199.
        editor_.SetCaretPlace((line->LinesBefore() - startBefore).get(), 0);
    }
    documents_.UpdatePosition();
}

}  // namespace quodex::gui
