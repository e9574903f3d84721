#include "datatools/text_tool_commands.h"

#include <QAction>
#include <QIcon>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "datatools/text_transforms.h"
#include "editor/editor_edits.h"
#include "editor/text_editor.h"

namespace quodex::gui {

TextToolCommands::TextToolCommands(TfQXEdit& window) : QObject(&window), window_(window) {
    setObjectName("textToolCommands");
}

void TextToolCommands::Install() {
    CommandRegistry& c = window_.Commands();
    const QString action = "&Action";
    const QString sortRemoving = action + "/Sort && Remove Duplicates";
    QAction* ascending = c.Register({"aSortAsc", "Sort Ascending", {}, {}, action},
                                    [this] { Sort(SortAction::SortAsc); });
    QAction* descending = c.Register({"aSortDesc", "Sort Descending", {}, {}, action},
                                     [this] { Sort(SortAction::SortDesc); });
    c.Register({"aSortAscRmDup", "Ascending", {}, {}, sortRemoving},
               [this] { Sort(SortAction::SortAscRmDup); });
    c.Register({"aSortDescRmDup", "Descending", {}, {}, sortRemoving},
               [this] { Sort(SortAction::SortDescRmDup); });
    // Reachable from scripts and key maps only.
    c.Register({"aDelDup", "Sort && Remove Duplicates"}, [this] { Sort(SortAction::DelDup); });
    c.Register({"abaseencode", "Base64Encode", {}, {}, action}, [this] { EncodeBase64(); });
    ascending->setIcon(QIcon::fromTheme("view-sort-ascending"));
    descending->setIcon(QIcon::fromTheme("view-sort-descending"));

    const QString convertCase = "&Edit/Convert Case";
    c.Register({"auppercase", "Upper", {}, "Upper Case Selection", convertCase},
               [this] { ConvertCase(true); });
    c.Register({"alowercase", "Lower", {}, "Lower Case Selection", convertCase},
               [this] { ConvertCase(false); });
    const QString insert = "&Edit/Insert";
    c.Register({"aAsciiCode", "ASCII Code", {}, "Insert an ASCII code charactor", insert},
               [this] { InsertAsciiCode(); });
    c.Register(
        {"aNumCount", "Num Count", {}, "Insert the numeric value for a range of numbers", insert},
        [this] { InsertNumCount(); });
    const QString codes = "&Tools/ASCII Codes";
    c.Register({"aASCIIvalue", "Get ASCII Code", {}, {}, codes}, [this] { GetAsciiCode(); });
    c.Register({"aGetCharforCode",
                "Get Charactor",
                {},
                "Get Charactor|Find out the charactor for a code",
                codes},
               [this] { GetCharacter(); });
}

bool TextToolCommands::CanEdit() const {
    // A kept block is shown read-only history.
    return window_.Docs().Current() != nullptr && !window_.Editor().isReadOnly();
}

void TextToolCommands::Sort(SortAction action) {
    if (!CanEdit())
        return;
    WaitCursor wait;
    TextEditor& editor = window_.Editor();
    const EditorSource source = SelectionOrWholeText(editor);
    const auto doc = window_.Docs().Current();
    ReplaceAsUserEdit(editor, source.from, source.to,
                      SortText(source.bytes, action, doc->Encoding, doc->Lines.EndBytes()));
}

void TextToolCommands::ConvertCase(bool upper) {
    if (!CanEdit())
        return;
    TextEditor& editor = window_.Editor();
    const EditorSource source = SelectionOrWholeText(editor);
    ReplaceAsUserEdit(editor, source.from, source.to,
                      upper ? UpperCaseAscii(source.bytes) : LowerCaseAscii(source.bytes));
}

void TextToolCommands::EncodeBase64() {
    if (!CanEdit())
        return;
    TextEditor& editor = window_.Editor();
    const EditorSource source = SelectionOrWholeText(editor);
    ReplaceAsUserEdit(editor, source.from, source.to, Base64Encode(source.bytes));
}

void TextToolCommands::InsertAsciiCode() {
    if (!CanEdit())
        return;
    const auto character = AskAsciiCodeCharacter(window_.Interaction());
    if (!character)
        return;
    TextEditor& editor = window_.Editor();
    InsertAtCaret(editor, EditorBytesForCode(editor, static_cast<std::uint8_t>((*character)[0])));
}

void TextToolCommands::InsertNumCount() {
    if (!CanEdit())
        return;
    const auto numbers = AskNumCount(window_.Interaction());
    if (numbers)
        InsertColumnAtCaret(window_.Editor(), *numbers);
}

void TextToolCommands::GetAsciiCode() {
    if (!window_.Docs().Current())
        return;
    TextEditor& editor = window_.Editor();
    ShowAsciiCode(window_.Interaction(), SelectionAsSingleBytes(editor, SelectedBytes(editor)));
}

void TextToolCommands::GetCharacter() {
    if (!window_.Docs().Current())
        return;
    ShowCharacterForCode(window_.Interaction(), SelectedBytes(window_.Editor()));
}

}  // namespace quodex::gui
