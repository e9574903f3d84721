#include "app/block_navigator.h"

#include <QAction>
#include <QKeyEvent>
#include <charconv>
#include <cmath>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// The whole text as a decimal integer, or -1.
LineCount LineNumberOf(const std::string& text) {
    LineCount value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return -1;
    return value;
}

}  // namespace

BlockNavigator::BlockNavigator(TfQXEdit& window) : QObject(&window), window_(window) {
    connect(&window_.Editor(), &TextEditor::keyAboutToBePressed, this, &BlockNavigator::OnKey);
}

void BlockNavigator::InstallCommands() {
    CommandRegistry& commands = window_.Commands();
    commands.Register({"anext", "&Next", QKeySequence("Ctrl+D"), "Next", "&View"},
                      [this] { Next(); });
    commands.Register({"aprior", "&Prevous", QKeySequence("Ctrl+Shift+D"), "Prevous", "&View"},
                      [this] { Prior(); });
    commands.Register({"aGotoLine", "&Goto Line", QKeySequence("Ctrl+G"), "Goto line #", "&Search"},
                      [this] { GotoLineCommand(); });
    commands.Register({"aLineRange", "Line Range", {}, {}, "&Search"},
                      [this] { LineRangeCommand(); });
    auto update = [this] {
        const auto& doc = window_.Docs().Current();
        const bool blocks = doc && !doc->IsSmall;
        window_.Commands().Action("anext")->setEnabled(blocks);
        window_.Commands().Action("aprior")->setEnabled(blocks);
    };
    connect(&window_.Docs(), &Documents::actionsChanged, this, update);
    update();
}

void BlockNavigator::PrepareMove() {
    window_.Docs().SyncDocumentText();
    window_.Docs().StoreEditorHistory();
}

bool BlockNavigator::Next() {
    const auto doc = window_.Docs().Current();
    if (!doc || doc->IsSmall)
        return false;
    WaitCursor wait;
    PrepareMove();
    Result<bool> made = doc->Next(window_.Options().DefaultLineFetch());
    if (!made.ok()) {
        ShowError(window_.Interaction(), made.error());
        return false;
    }
    if (made.value())
        window_.Docs().ShowDocument();
    return made.value();
}

bool BlockNavigator::Prior() {
    const auto doc = window_.Docs().Current();
    if (!doc || doc->IsSmall)
        return false;
    WaitCursor wait;
    PrepareMove();
    if (!doc->Prior())
        return false;
    window_.Docs().ShowDocument();
    window_.Editor().setCursorPosition(0, 0);
    window_.Docs().UpdatePosition();
    return true;
}

void BlockNavigator::OnKey(QKeyEvent* event, bool* consumed) {
    const auto doc = window_.Docs().Current();
    if (!doc)
        return;
    TextEditor& editor = window_.Editor();
    const int line = editor.CaretLine();
    // Only the caret line is read, in place.
    const LineCount widthBefore = doc->MaxLineWidth;
    doc->UpdateMaxLineWidth(
        editor.Range(editor.LineStartPosition(line), editor.LineEndPosition(line)));
    if (doc->MaxLineWidth != widthBefore)
        editor.SetScrollWidthChars(doc->MaxLineWidth);
    window_.Docs().UpdatePosition();
    if (doc->IsSmall ||
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && line >= editor.lines() - 1) {
        if (Next()) {
            *consumed = true;
            editor.setCursorPosition(0, 0);
            window_.Docs().UpdatePosition();
        }
    } else if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && line == 0) {
        if (Prior()) {
            *consumed = true;
            editor.setCursorPosition(editor.lines() - 1, 0);
            window_.Docs().UpdatePosition();
        }
    }
}

void BlockNavigator::GotoLineCommand() {
    std::optional<std::string> answer =
        window_.Interaction().InputBox("Goto line number", "Enter line number", "");
    if (answer)
        GotoLineNumber(*answer);
}

void BlockNavigator::GotoLineNumber(const std::string& text) {
    if (text.empty())
        return;
    LineCount n = LineNumberOf(text);
    // Line numbers count from 1: zero and negative numbers are no line either.
    if (n < 1) {
        window_.Interaction().ShowMessage("Please enter a valid line number", MessageType::Plain,
                                          MessageButtons::Ok);
        return;
    }
    const auto doc = window_.Docs().Current();
    if (!doc)
        return;
    TextEditor& editor = window_.Editor();
    if (doc->IsSmall) {
        // Halves round to the even neighbour, as the line is centred in the window.
        const int half = static_cast<int>(std::nearbyint(editor.LinesShown() / 2.0));
        // The editor counts lines in int: a line past its last goes to the last.
        n = std::min<LineCount>(n, std::max(editor.lines(), 1));
        doc->CaretY = n;
        editor.setCursorPosition(static_cast<int>(n - 1), 0);
        editor.setFirstVisibleLine(static_cast<int>(std::max<LineCount>(0, n - half - 1)));
        doc->TopLine = editor.firstVisibleLine();
    } else {
        LocateAndShow(std::to_string(n) + "-" +
                      std::to_string(SaturatingAdd(n, window_.Options().DefaultLineFetch())));
    }
    window_.Docs().UpdatePosition();
}

void BlockNavigator::LineRangeCommand() {
    std::optional<std::string> answer =
        window_.Interaction().InputBox("Line Range", "Enter line range", "1500-2000");
    if (!answer || answer->empty())
        return;
    if (answer->find('-') == std::string::npos) {
        window_.Interaction().ShowMessage("Please enter a valid line range", MessageType::Plain,
                                          MessageButtons::Ok);
        return;
    }
    LocateAndShow(*answer);
    window_.Editor().setFocus();
}

void BlockNavigator::LocateAndShow(const std::string& location) {
    const auto doc = window_.Docs().Current();
    if (!doc)
        return;
    PrepareMove();
    const LineCount startBefore = doc->StartLine;
    const std::size_t countBefore = doc->Lines.Count();
    doc->GotoLine = 0;
    Result<bool> made = [&] {
        WaitCursor wait;
        return doc->Locate(location, true, true);
    }();
    if (!made.ok()) {
        ShowError(window_.Interaction(), made.error());
        return;
    }
    Documents& docs = window_.Docs();
    TextEditor& editor = window_.Editor();
    docs.ShowDocument();
    if (made.value()) {
        editor.setCursorPosition(0, 0);
        editor.setFirstVisibleLine(0);
    } else if (doc == docs.Current() && doc->StartLine == startBefore &&
               doc->Lines.Count() == countBefore && doc->GotoLine > startBefore &&
               doc->GotoLine <= startBefore + static_cast<LineCount>(countBefore)) {
        editor.setCursorPosition(static_cast<int>(doc->GotoLine - doc->StartLine - 1), 0);
    }
    docs.UpdatePosition();
}

}  // namespace quodex::gui
