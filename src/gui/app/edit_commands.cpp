/*
 * Registers handlers that act on the shared editor and documents, and keeps the commands' check
 * marks and enabled state in step with the current document. Install comes first, because the
 * other methods look their actions up by id in the registry. Refreshes arrive two ways: at once
 * when the documents signal actionsChanged, and through a queued call after an edit by the user.
 * Bookmarks and word wrap are kept both in the editor and in the document's view, so their toggles
 * write to both.
 */
#include "app/edit_commands.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/tools_panel.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace quodex::gui {
namespace {

// Number 0 keeps the bare base id and the others append their digit: with base "x", 0 gives "x"
// and 3 gives "x3". Registration and lookup both go through here, so the ids agree.
QString BookmarkId(const char* base, int number) {
    return number == 0 ? QString(base) : base + QString::number(number);
}

}  // namespace

EditCommands::EditCommands(const CommandContext& context, const ViewBars& bars)
    : QObject(&context.window), context_(context), bars_(bars) {}

void EditCommands::Install() {
    CommandRegistry& c = context_.commands;
    TextEditor& editor = context_.editor;
    Documents& docs = context_.documents;
    const QString edit = "&Edit";
    // Undo and redo each change whether the other is possible, so both handlers signal
    // actionsChanged, which leads to UpdateChecks.
    c.Register({cmd::kUndo, "&Undo", QKeySequence("Ctrl+Z"), "Undo", edit}, [&] {
        editor.undo();
        docs.UpdateActions();
    });
    c.Register({cmd::kRedo, "&Redo", QKeySequence("Ctrl+Shift+Z"), "Redo", edit}, [&] {
        editor.redo();
        docs.UpdateActions();
    });
    // The clipboard commands act on whichever control has the focus: the editor or a text box.
    auto onFocus = [](const char* method) {
        // The method is looked up by name at run time, so a focused widget without such a slot is
        // left as it is, and with no focus nothing is called.
        if (QWidget* focus = QApplication::focusWidget())
            QMetaObject::invokeMethod(focus, method);
    };
    c.Register({cmd::kCut, "Cu&t", {}, "Cut", edit}, [onFocus] { onFocus("cut"); });
    c.Register({cmd::kCopy, "&Copy", {}, "Copy", edit}, [onFocus] { onFocus("copy"); });
    c.Register({cmd::kPaste, "&Paste", {}, "Paste", edit}, [onFocus] { onFocus("paste"); });
    c.Register({cmd::kDelete, "&Delete", QKeySequence("Ctrl+Del"), "Delete", edit},
               [&] { editor.removeSelectedText(); });
    c.Register({cmd::kSelectAll, "Select &All", {}, "Select All", edit},
               [&] { editor.selectAll(); });
    c.Register({cmd::kBlockSelect, "Block Select", {}, "Block Select", edit, true},
               [&] { editor.SetColumnSelection(!editor.ColumnSelection()); });
    c.Register({cmd::kIndent, "Indent", {}, "Indent", edit}, [&] { editor.Indent(); });
    c.Register({cmd::kUnindent, "UnIndent", {}, "UnIndent", edit}, [&] { editor.Unindent(); });
    for (int n = 0; n < 10; ++n) {
        // The registered handler is empty because the work needs the checked value, which the
        // triggered connection below passes on. Qt does not emit triggered on setChecked, so
        // UpdateChecks can set these marks without toggling bookmarks.
        QAction* toggle = c.Register({BookmarkId(cmd::kSetBookmark, n),
                                      "Bookmark " + QString::number(n),
                                      {},
                                      {},
                                      edit + "/Toggle Bookmark",
                                      true},
                                     [] {});
        connect(toggle, &QAction::triggered, this,
                [this, n](bool checked) { ToggleBookmark(n, checked); });
        c.Register({BookmarkId(cmd::kGotoBookmark, n),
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
        // A burst of edits before the event loop runs again queues one refresh: the first edit
        // sets the flag and the rest return here.
        if (updatePending_)
            return;
        updatePending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { UpdateChecks(); }, Qt::QueuedConnection);
    });
    // Must follow InstallViewCommands, since it looks up the word wrap and single-byte actions
    // registered there.
    UpdateChecks();
}

void EditCommands::InstallViewCommands() {
    CommandRegistry& c = context_.commands;
    Documents& docs = context_.documents;
    const QString view = "&View";
    c.Register({cmd::kNextTab, "Next Tab", QKeySequence("Ctrl+Tab"), "Next Tab", view},
               [&docs] { docs.StepTab(1); });
    c.Register(
        {cmd::kPreviousTab, "Previous Tab", QKeySequence("Ctrl+Shift+Tab"), "Previous Tab", view},
        [&docs] { docs.StepTab(-1); });
    c.Register({cmd::kWordWrap, "Word Wrap", {}, "Word Wrap", view, true},
               [this] { ToggleWordWrap(); });
    // The window's own toolbars come first in "Toolbars"; the user's follow them.
    const QString toolbarsMenu = "&View/Toolbars";
    QWidget* editBar = bars_.editToolbar;
    QWidget* macroBar = bars_.macroToolbar;
    c.Register({cmd::kUserToolbar, "&User Toolbar", {}, "User Toolbar", toolbarsMenu, true},
               [this, editBar] {
                   // The action has already flipped when this runs, so its check mark is the
                   // visibility wanted.
                   editBar->setVisible(context_.commands.Action(cmd::kUserToolbar)->isChecked());
               });
    c.Register(
        {cmd::kMacroToolbar, "Key M&acro Toolbar", {}, "Key Macro Toolbar", toolbarsMenu, true},
        [this, macroBar] {
            macroBar->setVisible(context_.commands.Action(cmd::kMacroToolbar)->isChecked());
        });
    const TextEditor& editor = context_.editor;
    QAction* singleByte =
        c.Register({cmd::kSingleByte,
                    "Single-Byte Characters",
                    {},
                    "Show bytes as single-byte characters",
                    view,
                    true},
                   [this, &docs] {
                       // The current document's encoding: each document keeps its own.
                       const bool on = context_.commands.Action(cmd::kSingleByte)->isChecked();
                       docs.SetCurrentEncoding(on ? TextEncoding::Latin1 : TextEncoding::Utf8);
                   });
    // The starting state comes from the editor; UpdateChecks later takes it from the current
    // document's encoding.
    singleByte->setChecked(editor.SingleByte());
    QWidget* ruler = bars_.ruler;
    c.Register({cmd::kRulerBar, "&Ruler Toolbar", {}, "Ruler Toolbar", toolbarsMenu, true},
               [this, ruler] {
                   ruler->setVisible(context_.commands.Action(cmd::kRulerBar)->isChecked());
               });
    ToolsPanel& tools = context_.tools;
    QAction* showTools = c.Register({cmd::kShowTools, "Show &Tools", {}, "Show Tools", view, true},
                                    [&tools] { tools.ToggleTools(); });
    tools.SetToggleAction(showTools);
    showTools->setChecked(tools.IsShown());
}

void EditCommands::ToggleBookmark(int number, bool set) {
    TextEditor& editor = context_.editor;
    const auto doc = context_.documents.Current();
    editor.ToggleBookmark(number, set);
    if (!doc)
        return;
    TEdtMark mark{editor.CaretLine(), editor.CaretColumn(), number, number, true};
    if (set) {
        // DeleteMark comes first even when setting: the other way round it would be handed the
        // mark just added and could take it out again.
        context_.documents.ViewOf(*doc).Marks.DeleteMark(mark);
        context_.documents.ViewOf(*doc).Marks.AddMark(mark);
    } else {
        context_.documents.ViewOf(*doc).Marks.DeleteMark(mark);
    }
}

void EditCommands::ToggleWordWrap() {
    Documents& docs = context_.documents;
    TextEditor& editor = context_.editor;
    const auto doc = docs.Current();
    // The new state is the opposite of the editor's wrap mode, not of the action's check mark:
    // WrapNone turns wrapping on, any other mode turns it off.
    const bool wrap = editor.wrapMode() == QsciScintilla::WrapNone;
    editor.setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    context_.commands.Action(cmd::kWordWrap)->setChecked(wrap);
    if (!doc)
        return;
    // UpdateChecks sets the check mark from this field, so without the store the next refresh
    // would undo the toggle.
    docs.ViewOf(*doc).WordWrap = wrap;
    // The record's lines follow the editor lazily, so for a new file they are synced before the
    // longest line is measured; otherwise the scroll width below could come from old text.
    if (doc->IsNewFile()) {
        docs.SyncDocumentText();
        doc->RecalcMaxLineWidth();
    }
    editor.SetScrollWidthChars(doc->MaxLineWidth());
}

void EditCommands::UpdateUndoRedo() {
    // Cleared whichever path led here, so that the next edit can queue a refresh again.
    updatePending_ = false;
    CommandRegistry& c = context_.commands;
    c.Action(cmd::kUndo)->setEnabled(context_.editor.isUndoAvailable());
    c.Action(cmd::kRedo)->setEnabled(context_.editor.isRedoAvailable());
}

void EditCommands::UpdateChecks() {
    UpdateUndoRedo();
    CommandRegistry& c = context_.commands;
    TextEditor& editor = context_.editor;
    const auto doc = context_.documents.Current();
    c.Action(cmd::kWordWrap)->setChecked(doc && context_.documents.ViewOf(*doc).WordWrap);
    c.Action(cmd::kSingleByte)->setChecked(doc && doc->Encoding() == TextEncoding::Latin1);
    std::array<bool, 10> marked{};
    // BookmarkNumber indexes the array directly, so it must be 0 to 9. With bookmarks 2 and 7 in
    // the editor, those two actions end up checked and the other eight cleared.
    for (const TEdtMark& mark : editor.Bookmarks())
        marked[static_cast<std::size_t>(mark.BookmarkNumber)] = true;
    for (int n = 0; n < 10; ++n)
        c.Action(BookmarkId(cmd::kSetBookmark, n))->setChecked(marked[static_cast<std::size_t>(n)]);
}

}  // namespace quodex::gui
