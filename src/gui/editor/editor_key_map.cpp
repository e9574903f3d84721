/*
 * Turns a stored keystroke map into live editor bindings and runs the commands behind them.
 * ApplyKeystrokeMap translates each keystroke with QtKeyOf, then takes one of two routes:
 * Scintilla's own key table for a single key it can recognise with a command it has, or an editor
 * action for the rest. Those actions end in RunKeystrokeCommand, which sends the Scintilla message
 * if there is one, or else does the editor's share and signals the window when it has a share too.
 * Both routes look up messages in the same table, so a command acts alike whichever way its key
 * was bound.
 */
#include "editor/editor_key_map.h"

#include <QKeySequence>
#include <utility>

#include "editor/text_editor.h"
#include "options/keystroke_map.h"

namespace quodex::gui {
namespace {

// Windows virtual-key codes and the Qt keys they stand for. Letters and digits are the same
// number in both and are not listed.
constexpr std::pair<std::uint16_t, Qt::Key> kVirtualKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},          {0x0D, Qt::Key_Return},
    {0x13, Qt::Key_Pause},     {0x1B, Qt::Key_Escape},       {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown},     {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},         {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},         {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},    {0xBA, Qt::Key_Semicolon},    {0xBB, Qt::Key_Equal},
    {0xBC, Qt::Key_Comma},     {0xBD, Qt::Key_Minus},        {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft},    {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};
// Function keys run without gaps in both numberings, so QtKeyOf converts them by offset and
// kVirtualKeys leaves them out.
constexpr std::uint16_t kVkF1 = 0x70, kVkF24 = 0x87;

// Scintilla's codes for the keys that are not characters, as QScintilla hands them over.
constexpr std::pair<Qt::Key, int> kScintillaKeys[] = {
    {Qt::Key_Down, QsciScintillaBase::SCK_DOWN},
    {Qt::Key_Up, QsciScintillaBase::SCK_UP},
    {Qt::Key_Left, QsciScintillaBase::SCK_LEFT},
    {Qt::Key_Right, QsciScintillaBase::SCK_RIGHT},
    {Qt::Key_Home, QsciScintillaBase::SCK_HOME},
    {Qt::Key_End, QsciScintillaBase::SCK_END},
    {Qt::Key_PageUp, QsciScintillaBase::SCK_PRIOR},
    {Qt::Key_PageDown, QsciScintillaBase::SCK_NEXT},
    {Qt::Key_Delete, QsciScintillaBase::SCK_DELETE},
    {Qt::Key_Insert, QsciScintillaBase::SCK_INSERT},
    {Qt::Key_Escape, QsciScintillaBase::SCK_ESCAPE},
    {Qt::Key_Backspace, QsciScintillaBase::SCK_BACK},
    {Qt::Key_Tab, QsciScintillaBase::SCK_TAB},
    {Qt::Key_Return, QsciScintillaBase::SCK_RETURN},
    {Qt::Key_Enter, QsciScintillaBase::SCK_RETURN},
};

// The commands Scintilla carries out itself, and its message for each.
constexpr std::pair<std::uint16_t, int> kScintillaCommands[] = {
    {ec::kLeft, QsciScintillaBase::SCI_CHARLEFT},
    {ec::kRight, QsciScintillaBase::SCI_CHARRIGHT},
    {ec::kUp, QsciScintillaBase::SCI_LINEUP},
    {ec::kDown, QsciScintillaBase::SCI_LINEDOWN},
    {ec::kWordLeft, QsciScintillaBase::SCI_WORDLEFT},
    {ec::kWordRight, QsciScintillaBase::SCI_WORDRIGHT},
    {ec::kLineStart, QsciScintillaBase::SCI_HOME},
    {ec::kLineEnd, QsciScintillaBase::SCI_LINEEND},
    {ec::kPageUp, QsciScintillaBase::SCI_PAGEUP},
    {ec::kPageDown, QsciScintillaBase::SCI_PAGEDOWN},
    // The first press goes to the top or bottom of the page shown, as the page keys of the
    // command do; a second one pages on.
    {ec::kPageTop, QsciScintillaBase::SCI_STUTTEREDPAGEUP},
    {ec::kPageBottom, QsciScintillaBase::SCI_STUTTEREDPAGEDOWN},
    {ec::kEditorTop, QsciScintillaBase::SCI_DOCUMENTSTART},
    {ec::kEditorBottom, QsciScintillaBase::SCI_DOCUMENTEND},
    {ec::kSelLeft, QsciScintillaBase::SCI_CHARLEFTEXTEND},
    {ec::kSelRight, QsciScintillaBase::SCI_CHARRIGHTEXTEND},
    {ec::kSelUp, QsciScintillaBase::SCI_LINEUPEXTEND},
    {ec::kSelDown, QsciScintillaBase::SCI_LINEDOWNEXTEND},
    {ec::kSelWordLeft, QsciScintillaBase::SCI_WORDLEFTEXTEND},
    {ec::kSelWordRight, QsciScintillaBase::SCI_WORDRIGHTEXTEND},
    {ec::kSelLineStart, QsciScintillaBase::SCI_HOMEEXTEND},
    {ec::kSelLineEnd, QsciScintillaBase::SCI_LINEENDEXTEND},
    {ec::kSelPageUp, QsciScintillaBase::SCI_PAGEUPEXTEND},
    {ec::kSelPageDown, QsciScintillaBase::SCI_PAGEDOWNEXTEND},
    {ec::kSelPageTop, QsciScintillaBase::SCI_STUTTEREDPAGEUPEXTEND},
    {ec::kSelPageBottom, QsciScintillaBase::SCI_STUTTEREDPAGEDOWNEXTEND},
    {ec::kSelEditorTop, QsciScintillaBase::SCI_DOCUMENTSTARTEXTEND},
    {ec::kSelEditorBottom, QsciScintillaBase::SCI_DOCUMENTENDEXTEND},
    {ec::kSelectAll, QsciScintillaBase::SCI_SELECTALL},
    {ec::kCopy, QsciScintillaBase::SCI_COPY},
    {ec::kScrollUp, QsciScintillaBase::SCI_LINESCROLLUP},
    {ec::kScrollDown, QsciScintillaBase::SCI_LINESCROLLDOWN},
    {ec::kToggleMode, QsciScintillaBase::SCI_EDITTOGGLEOVERTYPE},
    {ec::kDeleteLastChar, QsciScintillaBase::SCI_DELETEBACK},
    {ec::kDeleteChar, QsciScintillaBase::SCI_CLEAR},
    {ec::kDeleteWord, QsciScintillaBase::SCI_DELWORDRIGHT},
    {ec::kDeleteLastWord, QsciScintillaBase::SCI_DELWORDLEFT},
    {ec::kDeleteBOL, QsciScintillaBase::SCI_DELLINELEFT},
    {ec::kDeleteEOL, QsciScintillaBase::SCI_DELLINERIGHT},
    {ec::kDeleteLine, QsciScintillaBase::SCI_LINEDELETE},
    {ec::kLineBreak, QsciScintillaBase::SCI_NEWLINE},
    {ec::kUndo, QsciScintillaBase::SCI_UNDO},
    {ec::kRedo, QsciScintillaBase::SCI_REDO},
    {ec::kCut, QsciScintillaBase::SCI_CUT},
    {ec::kPaste, QsciScintillaBase::SCI_PASTE},
    {ec::kTab, QsciScintillaBase::SCI_TAB},
    {ec::kShiftTab, QsciScintillaBase::SCI_BACKTAB},
    {ec::kUpperCase, QsciScintillaBase::SCI_UPPERCASE},
    {ec::kLowerCase, QsciScintillaBase::SCI_LOWERCASE},
};

// Keys no command of the map stands for that the editor still needs: Escape ends lists and
// selection modes, and column mode makes its rectangles with Alt+Shift and the movement keys.
// A key the map binds keeps the map's command.
constexpr std::pair<QKeyCombination, int> kEditorOwnKeys[] = {
    {QKeyCombination(Qt::Key_Escape), QsciScintillaBase::SCI_CANCEL},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Left, QsciScintillaBase::SCI_CHARLEFTRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Right, QsciScintillaBase::SCI_CHARRIGHTRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Up, QsciScintillaBase::SCI_LINEUPRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Down, QsciScintillaBase::SCI_LINEDOWNRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Home, QsciScintillaBase::SCI_VCHOMERECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_End, QsciScintillaBase::SCI_LINEENDRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_PageUp, QsciScintillaBase::SCI_PAGEUPRECTEXTEND},
    {Qt::ALT | Qt::SHIFT | Qt::Key_PageDown, QsciScintillaBase::SCI_PAGEDOWNRECTEXTEND},
};

// Shift with a digit or punctuation key reaches the editor as the shifted symbol (Shift+Ctrl+1
// as Ctrl+!), which Scintilla's table would not find; the shortcut map knows both forms.
bool ShiftedSymbol(QKeyCombination key) {
    // Only codes below 0x80 that are not letters count: Shift+Ctrl+1 answers true, while
    // Shift+Ctrl+A and Shift+Left answer false and can stay in Scintilla's table.
    const int code = key.key();
    return (key.keyboardModifiers() & Qt::ShiftModifier) && code < 0x80 &&
           !(code >= Qt::Key_A && code <= Qt::Key_Z);
}

// Zero means that Scintilla has no such command; no message in the table is 0, so callers can use
// the result as a condition.
int ScintillaMessageOf(std::uint16_t command) {
    for (const auto& [ecCommand, message] : kScintillaCommands)
        if (ecCommand == command)
            return message;
    return 0;
}

// The editor's part of a command Scintilla lacks; answers whether the window has a part too.
bool RunEditorPart(TextEditor& editor, std::uint16_t command) {
    // False ends the command here; true makes RunKeystrokeCommand emit the signal. A new case that
    // the window must hear about has to return true.
    switch (command) {
        case ec::kInsertLine: {
            // A line break after the caret; the caret stays where it is.
            const long caret = editor.CaretPosition();
            // The break goes in at the caret itself, so the saved position is still right
            // afterwards and now stands before the new line end.
            editor.ReplaceRange(caret, caret,
                                editor.LineEndsInUse() == LineEnds::Lf ? "\n" : "\r\n");
            editor.SetEmptySelection(caret);
            return false;
        }
        case ec::kMatchBracket:
            editor.moveToMatchingBrace();
            return false;
        case ec::kNormalSelect:
            // Column selection is switched off first, so that the mode asked for next shows
            // whether line selection is still on.
            editor.SetColumnSelection(false);
            if (editor.CurrentSelectionMode() == TextEditor::SelectionMode::Lines) {
                editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE,
                                     QsciScintillaBase::SC_SEL_STREAM);
                // Leaving a selection mode leaves the movement keys extending: end that.
                editor.SendScintilla(QsciScintillaBase::SCI_CANCEL);
            }
            return true;
        case ec::kColumnSelect:
            editor.SetColumnSelection(true);
            return true;
        case ec::kLineSelect:
            // Column and line selection exclude each other, so the first is ended before the
            // second starts.
            editor.SetColumnSelection(false);
            editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE,
                                 QsciScintillaBase::SC_SEL_LINES);
            return true;
        default:
            // Commands without a case have no editor part and go to the window as they are.
            return true;
    }
}

}  // namespace

std::optional<QKeyCombination> QtKeyOf(std::uint16_t virtualKey, std::uint8_t shift) {
    Qt::Key key = Qt::Key_unknown;
    // The character literals work as virtual-key codes because Windows numbers these keys by their
    // ASCII codes, as Qt does.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        key = static_cast<Qt::Key>(virtualKey);
    else if (virtualKey >= kVkF1 && virtualKey <= kVkF24)
        key = static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - kVkF1));
    // No code in this table falls in the letter, digit or function key ranges, so the loop never
    // overrides a key found above.
    for (const auto& [code, qtKey] : kVirtualKeys)
        if (code == virtualKey)
            key = qtKey;
    // Codes outside the ranges and the table, such as the numeric keypad digits 0x60 to 0x69, end
    // here.
    if (key == Qt::Key_unknown)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    if (shift & kShiftKey)
        modifiers |= Qt::ShiftModifier;
    if (shift & kAltKey)
        modifiers |= Qt::AltModifier;
    if (shift & kCtrlKey)
        modifiers |= Qt::ControlModifier;
    return QKeyCombination(modifiers, key);
}

int ScintillaKeyOf(QKeyCombination key) {
    // Qt reports Shift+Tab as a key of its own, Backtab, while Scintilla knows it as Tab with
    // Shift. The second call gets Key_Tab, so this recurses once at most.
    if (key.key() == Qt::Key_Backtab)
        return ScintillaKeyOf(
            QKeyCombination(key.keyboardModifiers() | Qt::ShiftModifier, Qt::Key_Tab));
    int code = 0;
    // ASCII keys have the same code in Qt and Scintilla. Qt's special keys lie far above 0x7F and
    // need the table.
    if (key.key() <= 0x7F)
        code = key.key();
    for (const auto& [qtKey, scintillaKey] : kScintillaKeys)
        if (qtKey == key.key())
            code = scintillaKey;
    // A key without a code must give plain 0; with its modifiers added it would pass the callers'
    // test against 0.
    if (code == 0)
        return 0;
    int modifiers = 0;
    if (key.keyboardModifiers() & Qt::ShiftModifier)
        modifiers |= QsciScintillaBase::SCMOD_SHIFT;
    if (key.keyboardModifiers() & Qt::ControlModifier)
        modifiers |= QsciScintillaBase::SCMOD_CTRL;
    if (key.keyboardModifiers() & Qt::AltModifier)
        modifiers |= QsciScintillaBase::SCMOD_ALT;
    if (key.keyboardModifiers() & Qt::MetaModifier)
        modifiers |= QsciScintillaBase::SCMOD_META;
    // The key stays in the low 16 bits and the modifiers go above it: Ctrl+A is 65 with SCMOD_CTRL
    // (2), so 65 + 2 * 65536 = 131137.
    return code | (modifiers << 16);
}

void ApplyKeystrokeMap(const KeystrokeMap& map, TextEditor& editor) {
    // Must come first: a key that the new map no longer uses would otherwise keep its command from
    // the previous one.
    editor.ClearKeyBindings();
    for (const Keystroke& keystroke : map.Items()) {
        const std::optional<QKeyCombination> first = QtKeyOf(keystroke.Key, keystroke.Shift);
        // A keystroke whose key cannot be translated is left out, and the rest of the map is still
        // applied.
        if (!first)
            continue;
        const int message = ScintillaMessageOf(keystroke.Command);
        // Scintilla's table holds single keys, so four things must be true: no second key, a
        // message for the command, a key code Scintilla knows, and no shifted symbol. Ctrl+Left
        // for word left passes; the same command on a function key fails the third test and
        // becomes an action.
        if (keystroke.Key2 == 0 && message != 0 && ScintillaKeyOf(*first) != 0 &&
            !ShiftedSymbol(*first)) {
            editor.BindScintillaKey(*first, message);
            continue;
        }
        QKeySequence keys(*first);
        if (keystroke.Key2 != 0) {
            const std::optional<QKeyCombination> second = QtKeyOf(keystroke.Key2, keystroke.Shift2);
            // The whole keystroke is dropped here. Binding its first key alone would run the
            // command too early and block other sequences that start with that key.
            if (!second)
                continue;
            keys = QKeySequence(*first, *second);
        }
        // The command number is copied, so the action does not need the map after this call. The
        // editor is held by reference and must outlive the action.
        editor.AddKeyAction(
            keys, [&editor, command = keystroke.Command] { RunKeystrokeCommand(editor, command); });
    }
    for (const auto& [key, message] : kEditorOwnKeys)
        editor.BindScintillaKey(key, message);
    // A Ctrl+letter can arrive with its letter as text (synthetic events do): it types nothing.
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter)
        editor.SilenceKey(Qt::CTRL | static_cast<Qt::Key>(letter));
}

void RunKeystrokeCommand(TextEditor& editor, std::uint16_t command) {
    // Reached with a Scintilla command when its key had to be bound as an action, for example a
    // two-key sequence.
    if (const int message = ScintillaMessageOf(command)) {
        editor.SendScintilla(static_cast<unsigned int>(message));
        return;
    }
    // The signal follows the editor's part, so a receiver that asks for the selection mode sees
    // the new one.
    if (RunEditorPart(editor, command))
        emit editor.keystrokeCommand(command);
}

}  // namespace quodex::gui
