/*
 * Registers the sorting, case, encoding and character code commands and runs them on the current
 * document. Commands that change text pass CanEdit first. Those that transform it take the
 * selection or, failing that, the whole text, work out the new bytes and put them back over the
 * same range as one user edit. The two commands that merely report on the selection need a
 * document but no write access, so they also work on read-only text.
 */
#include "datatools/text_tool_commands.h"

#include <QAction>
#include <QIcon>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/documents.h"
#include "app/wait_cursor.h"
#include "datatools/text_transforms.h"
#include "editor/editor_edits.h"
#include "editor/text_editor.h"

namespace quodex::gui {

TextToolCommands::TextToolCommands(const CommandContext& context)
    : QObject(&context.window), context_(context) {
    setObjectName("textToolCommands");
}

void TextToolCommands::Install() {
    CommandRegistry& c = context_.commands;
    const QString action = "&Action";
    // In menu texts a doubled ampersand shows as a single one, while a lone ampersand marks the
    // access key.
    const QString sortRemoving = action + "/Sort && Remove Duplicates";
    // The returned action is kept for the two plain sorts because they get an icon below.
    QAction* ascending = c.Register({cmd::kSortAscending, "Sort Ascending", {}, {}, action},
                                    [this] { Sort(SortAction::SortAsc); });
    QAction* descending = c.Register({cmd::kSortDescending, "Sort Descending", {}, {}, action},
                                     [this] { Sort(SortAction::SortDesc); });
    c.Register({cmd::kSortAscendingUnique, "Ascending", {}, {}, sortRemoving},
               [this] { Sort(SortAction::SortAscRmDup); });
    c.Register({cmd::kSortDescendingUnique, "Descending", {}, {}, sortRemoving},
               [this] { Sort(SortAction::SortDescRmDup); });
    // Reachable from scripts and key maps only.
    c.Register({cmd::kRemoveDuplicates, "Sort && Remove Duplicates"},
               [this] { Sort(SortAction::DelDup); });
    c.Register({cmd::kBase64Encode, "Base64Encode", {}, {}, action}, [this] { EncodeBase64(); });
    ascending->setIcon(QIcon::fromTheme("view-sort-ascending"));
    descending->setIcon(QIcon::fromTheme("view-sort-descending"));

    const QString convertCase = "&Edit/Convert Case";
    c.Register({cmd::kUpperCase, "Upper", {}, "Upper Case Selection", convertCase},
               [this] { ConvertCase(true); });
    c.Register({cmd::kLowerCase, "Lower", {}, "Lower Case Selection", convertCase},
               [this] { ConvertCase(false); });
    const QString insert = "&Edit/Insert";
    c.Register({cmd::kInsertAsciiCode, "ASCII Code", {}, "Insert an ASCII code charactor", insert},
               [this] { InsertAsciiCode(); });
    c.Register({cmd::kInsertNumCount,
                "Num Count",
                {},
                "Insert the numeric value for a range of numbers",
                insert},
               [this] { InsertNumCount(); });
    const QString codes = "&Tools/ASCII Codes";
    c.Register({cmd::kGetAsciiCode, "Get ASCII Code", {}, {}, codes}, [this] { GetAsciiCode(); });
    c.Register({cmd::kGetCharacter,
                "Get Charactor",
                {},
                "Get Charactor|Find out the charactor for a code",
                codes},
               [this] { GetCharacter(); });
}

// Tested before a command prompts or computes, so on read-only text it ends without asking for
// anything. Sort also relies on it for a current document that is not null.
bool TextToolCommands::CanEdit() const {
    // A kept block is shown read-only history.
    return context_.documents.Current() != nullptr && !context_.editor.isReadOnly();
}

void TextToolCommands::Sort(SortAction action) {
    if (!CanEdit())
        return;
    // Declared ahead of the work so that it covers both the sorting and the replacement in the
    // editor.
    WaitCursor wait;
    TextEditor& editor = context_.editor;
    const EditorSource source = SelectionOrWholeText(editor);
    // The bytes alone do not tell how characters are encoded or where lines end, so the document
    // supplies both to the sort.
    const auto doc = context_.documents.Current();
    ReplaceAsUserEdit(editor, source.from, source.to,
                      SortText(source.bytes, action, doc->Encoding(), doc->Lines().EndBytes()));
}

void TextToolCommands::ConvertCase(bool upper) {
    if (!CanEdit())
        return;
    TextEditor& editor = context_.editor;
    // With nothing selected, the case of the whole text is converted.
    const EditorSource source = SelectionOrWholeText(editor);
    ReplaceAsUserEdit(editor, source.from, source.to,
                      upper ? UpperCaseAscii(source.bytes) : LowerCaseAscii(source.bytes));
}

void TextToolCommands::EncodeBase64() {
    if (!CanEdit())
        return;
    TextEditor& editor = context_.editor;
    // The encoded text takes the place of its source, so running the command again encodes the
    // result once more.
    const EditorSource source = SelectionOrWholeText(editor);
    ReplaceAsUserEdit(editor, source.from, source.to, Base64Encode(source.bytes));
}

void TextToolCommands::InsertAsciiCode() {
    if (!CanEdit())
        return;
    // An empty answer means there is no character to insert, and the text stays untouched.
    const auto character = AskAsciiCodeCharacter(context_.ui);
    if (!character)
        return;
    TextEditor& editor = context_.editor;
    // The first char is taken as an unsigned byte: where char is signed, code 233 is held as -23,
    // and the cast brings back 233.
    InsertAtCaret(editor, EditorBytesForCode(editor, static_cast<std::uint8_t>((*character)[0])));
}

void TextToolCommands::InsertNumCount() {
    if (!CanEdit())
        return;
    // The numbers are asked for before the editor is touched, so without an answer nothing
    // changes.
    const auto numbers = AskNumCount(context_.ui);
    if (numbers)
        InsertColumnAtCaret(context_.editor, *numbers);
}

void TextToolCommands::GetAsciiCode() {
    if (!context_.documents.Current())
        return;
    TextEditor& editor = context_.editor;
    // The selection is first brought to single bytes with the editor's help, because its stored
    // form depends on how the editor holds characters.
    ShowAsciiCode(context_.ui, SelectionAsSingleBytes(editor, SelectedBytes(editor)));
}

void TextToolCommands::GetCharacter() {
    if (!context_.documents.Current())
        return;
    // Here the selected bytes are passed on as they are, unlike in GetAsciiCode, since they are to
    // be read as a code and not as a character.
    ShowCharacterForCode(context_.ui, SelectedBytes(context_.editor));
}

}  // namespace quodex::gui
