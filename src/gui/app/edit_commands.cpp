#include "app/edit_commands.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/tools_panel.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {

EditCommands::EditCommands(TfQXEdit& window) : QObject(&window), window_(window) {}

void EditCommands::Install() {
    CommandRegistry& c = window_.Commands();
    TextEditor& editor = window_.Editor();
    Documents& docs = window_.Docs();
    const QString edit = "&Edit";
    c.Register({"aEditUndo", "&Undo", QKeySequence("Ctrl+Z"), "Undo", edit}, [&] {
        editor.undo();
        docs.UpdateActions();
    });
    c.Register({"aEditRedo", "&Redo", QKeySequence("Ctrl+Shift+Z"), "Redo", edit}, [&] {
        editor.redo();
        docs.UpdateActions();
    });
    // The clipboard commands act on whichever control has the focus: the editor or a text box.
    auto onFocus = [](const char* method) {
        if (QWidget* focus = QApplication::focusWidget())
            QMetaObject::invokeMethod(focus, method);
    };
    c.Register({"aEditCut", "Cu&t", {}, "Cut", edit}, [onFocus] { onFocus("cut"); });
    c.Register({"aEditCopy", "&Copy", {}, "Copy", edit}, [onFocus] { onFocus("copy"); });
    c.Register({"aEditPaste", "&Paste", {}, "Paste", edit}, [onFocus] { onFocus("paste"); });
    c.Register({"aEditDelete", "&Delete", QKeySequence("Ctrl+Del"), "Delete", edit},
               [&] { editor.removeSelectedText(); });
    c.Register({"aEditSelectAll", "Select &All", {}, "Select All", edit},
               [&] { editor.selectAll(); });
    c.Register({"aSelectMode", "Block Select", {}, "Block Select", edit, true},
               [&] { editor.SetColumnSelection(!editor.ColumnSelection()); });
    c.Register({"aIndent", "Indent", {}, "Indent", edit},
               [&] { editor.SendScintilla(QsciScintilla::SCI_TAB); });
    c.Register({"aUnIndent", "UnIndent", {}, "UnIndent", edit},
               [&] { editor.SendScintilla(QsciScintilla::SCI_BACKTAB); });
    for (int n = 0; n < 10; ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n);
        QAction* toggle = c.Register({"aSetBookmark" + suffix,
                                      "Bookmark " + QString::number(n),
                                      {},
                                      {},
                                      edit + "/Toggle Bookmark",
                                      true},
                                     [] {});
        connect(toggle, &QAction::triggered, this,
                [this, n](bool checked) { ToggleBookmark(n, checked); });
        c.Register({"aGotoBookmark" + suffix,
                    "Bookmark " + QString::number(n),
                    {},
                    {},
                    edit + "/Goto Bookmark"},
                   [&editor, n] { editor.GotoBookmark(n); });
    }
    InstallViewCommands();
    connect(&docs, &Documents::actionsChanged, this, &EditCommands::UpdateChecks);
    // Undo becomes possible only after the edit announced here has been applied.
    connect(&editor, &TextEditor::userEdited, this, [this] {
        if (updatePending_)
            return;
        updatePending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { UpdateChecks(); }, Qt::QueuedConnection);
    });
    UpdateChecks();
}

void EditCommands::InstallViewCommands() {
    CommandRegistry& c = window_.Commands();
    Documents& docs = window_.Docs();
    const QString view = "&View";
    c.Register({"anexttab", "Next Tab", QKeySequence("Ctrl+Tab"), "Next Tab", view},
               [&docs] { docs.StepTab(1); });
    c.Register({"apretab", "Previous Tab", QKeySequence("Ctrl+Shift+Tab"), "Previous Tab", view},
               [&docs] { docs.StepTab(-1); });
    c.Register({"awordwrap", "Word Wrap", {}, "Word Wrap", view, true},
               [this] { ToggleWordWrap(); });
    QToolBar* editBar = window_.EditToolbar();
    QToolBar* macroBar = window_.MacroToolbar();
    c.Register({"aUserTBar", "&User Toolbar", {}, "User Toolbar", view, true}, [this, editBar] {
        editBar->setVisible(window_.Commands().Action("aUserTBar")->isChecked());
    });
    c.Register({"aShowMacro", "Key M&acro Toolbar", {}, "Key Macro Toolbar", view, true},
               [this, macroBar] {
                   macroBar->setVisible(window_.Commands().Action("aShowMacro")->isChecked());
               });
    const TextEditor& editor = window_.Editor();
    QAction* singleByte =
        c.Register({"aSingleByte",
                    "Single-Byte Characters",
                    {},
                    "Show bytes as single-byte characters",
                    view,
                    true},
                   [this, &docs] {
                       // The current document's encoding: each document keeps its own.
                       const bool on = window_.Commands().Action("aSingleByte")->isChecked();
                       docs.SetCurrentEncoding(on ? TextEncoding::Latin1 : TextEncoding::Utf8);
                   });
    singleByte->setChecked(editor.SingleByte());
    QWidget* ruler = window_.RulerPanel();
    c.Register({"aRulerBar", "&Ruler Toolbar", {}, "Ruler Toolbar", view, true}, [this, ruler] {
        ruler->setVisible(window_.Commands().Action("aRulerBar")->isChecked());
    });
    ToolsPanel& tools = window_.Tools();
    QAction* showTools = c.Register({"aShowTools", "Show &Tools", {}, "Show Tools", view, true},
                                    [&tools] { tools.ToggleTools(); });
    tools.SetToggleAction(showTools);
    showTools->setChecked(tools.IsShown());
}

void EditCommands::ToggleBookmark(int number, bool set) {
    TextEditor& editor = window_.Editor();
    const auto doc = window_.Docs().Current();
    editor.ToggleBookmark(number, set);
    if (!doc)
        return;
    TEdtMark mark{editor.CaretLine(), editor.CaretColumn(), number, number, true};
    if (set) {
        doc->DeleteMark(mark);
        doc->AddMark(mark);
    } else {
        doc->DeleteMark(mark);
    }
}

void EditCommands::ToggleWordWrap() {
    Documents& docs = window_.Docs();
    TextEditor& editor = window_.Editor();
    const auto doc = docs.Current();
    const bool wrap = editor.wrapMode() == QsciScintilla::WrapNone;
    editor.setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    window_.Commands().Action("awordwrap")->setChecked(wrap);
    if (!doc)
        return;
    doc->WordWrap = wrap;
    if (doc->IsNewFile) {
        docs.SyncDocumentText();
        doc->RecalcMaxLineWidth();
    }
    editor.SetScrollWidthChars(doc->MaxLineWidth);
}

void EditCommands::UpdateUndoRedo() {
    updatePending_ = false;
    CommandRegistry& c = window_.Commands();
    c.Action("aEditUndo")->setEnabled(window_.Editor().isUndoAvailable());
    c.Action("aEditRedo")->setEnabled(window_.Editor().isRedoAvailable());
}

void EditCommands::UpdateChecks() {
    UpdateUndoRedo();
    CommandRegistry& c = window_.Commands();
    TextEditor& editor = window_.Editor();
    const auto doc = window_.Docs().Current();
    c.Action("awordwrap")->setChecked(doc && doc->WordWrap);
    c.Action("aSingleByte")->setChecked(doc && doc->Encoding == TextEncoding::Latin1);
    std::array<bool, 10> marked{};
    for (const TEdtMark& mark : editor.Bookmarks())
        marked[static_cast<std::size_t>(mark.BookmarkNumber)] = true;
    for (int n = 0; n < 10; ++n)
        c.Action(n == 0 ? QString("aSetBookmark") : "aSetBookmark" + QString::number(n))
            ->setChecked(marked[static_cast<std::size_t>(n)]);
}

}  // namespace quodex::gui
