/*
 * Reads and changes the editor's text for commands, in byte positions and in the bytes of the
 * current display mode. Reads return copies of the selection or the text, and single replacements
 * go through the editor's own range replacement, after which the caret is moved. The column insert
 * makes many small edits instead and groups them itself.
 */
#include "editor/editor_edits.h"

#include <QString>
#include <algorithm>

#include "editor/text_editor.h"

namespace quodex::gui {

namespace {

using Sci = QsciScintillaBase;

long Send(TextEditor& e, unsigned int message, unsigned long w = 0, long l = 0) {
    return e.SendScintilla(message, w, l);
}

// Groups the edits of one command into a single undo step.
class UndoStep {
  public:
    // Scintilla needs each begin matched by an end; the destructor sends it on every way out of
    // the scope.
    explicit UndoStep(TextEditor& e) : e_(e) { Send(e_, Sci::SCI_BEGINUNDOACTION); }
    ~UndoStep() { Send(e_, Sci::SCI_ENDUNDOACTION); }

  private:
    TextEditor& e_;
};

void InsertAt(TextEditor& e, long position, std::string_view text) {
    e.ReplaceBytes(position, position, text);
}

}  // namespace

EditorSource SelectionOrWholeText(TextEditor& editor) {
    EditorSource source;
    source.from = Send(editor, Sci::SCI_GETSELECTIONSTART);
    source.to = Send(editor, Sci::SCI_GETSELECTIONEND);
    source.selected = source.to > source.from;
    // Without a selection the range is widened to the whole text, so from and to always bound the
    // returned bytes and a command can write its result back over them.
    if (!source.selected) {
        source.from = 0;
        source.to = Send(editor, Sci::SCI_GETLENGTH);
    }
    source.bytes = editor.DocumentBytes(source.from, source.to);
    return source;
}

std::string SelectedBytes(TextEditor& editor) {
    return editor.DocumentBytes(Send(editor, Sci::SCI_GETSELECTIONSTART),
                                Send(editor, Sci::SCI_GETSELECTIONEND));
}

void ReplaceAsUserEdit(TextEditor& editor, long from, long to, std::string_view text) {
    // The end comes from the replacement itself, since the new text may differ in length from the
    // old range.
    const long end = editor.ReplaceRange(from, to, text);
    Send(editor, Sci::SCI_GOTOPOS, static_cast<unsigned long>(end));
}

void InsertAtCaret(TextEditor& editor, std::string_view text) {
    // Without a selection both ends are the caret, and the replacement is a plain insertion.
    ReplaceAsUserEdit(editor, Send(editor, Sci::SCI_GETSELECTIONSTART),
                      Send(editor, Sci::SCI_GETSELECTIONEND), text);
}

std::string EditorBytesForCode(const TextEditor& editor, std::uint8_t code) {
    // Codes below 0x80 are the same byte in both modes. Above that, UTF-8 needs two: 0xE9 becomes
    // C3 A9.
    if (editor.SingleByte() || code < 0x80)
        return std::string(1, static_cast<char>(code));
    return QString(QChar(code)).toUtf8().toStdString();
}

std::string SelectionAsSingleBytes(const TextEditor& editor, const std::string& selection) {
    if (editor.SingleByte())
        return selection;
    const QString text = QString::fromUtf8(selection);
    // One character above U+00FF keeps the whole selection as it is, so the result is never a mix
    // of encodings. Malformed UTF-8 also ends here, because it decodes to U+FFFD.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return selection;
    return text.toLatin1().toStdString();
}

void InsertColumnAtCaret(TextEditor& editor, const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    // Opened after the empty check, so an empty list leaves the selection alone. One undo takes
    // back the deletion, the added lines and all the inserts.
    UndoStep step(editor);
    // The selection goes first, because the caret's line and column are measured from what
    // remains.
    Send(editor, Sci::SCI_REPLACESEL, 0, reinterpret_cast<long>(""));
    const long caret = Send(editor, Sci::SCI_GETCURRENTPOS);
    const long firstLine = Send(editor, Sci::SCI_LINEFROMPOSITION, caret);
    const long column = caret - editor.LineStartPosition(firstLine);
    long line = firstLine;
    for (const std::string& text : texts) {
        if (line >= Send(editor, Sci::SCI_GETLINECOUNT)) {
            // Past the last line: a new line of its own, so that no number is lost.
            InsertAt(editor, Send(editor, Sci::SCI_GETLENGTH), "\r\n");
        }
        const long start = editor.LineStartPosition(line);
        const long length = editor.LineEndPosition(line) - start;
        std::string insert;
        // With column 5, a line of 3 bytes gets two spaces and then the text at its end; a line of
        // 8 bytes gets the text at byte 5 and no padding.
        if (length < column)
            insert.assign(column - length, ' ');
        insert += text;
        InsertAt(editor, start + std::min(length, column), insert);
        ++line;
    }
    // The caret ends where the next number would go: the column, one line further down.
    if (line < Send(editor, Sci::SCI_GETLINECOUNT)) {
        const long start = editor.LineStartPosition(line);
        const long end = editor.LineEndPosition(line);
        // A line shorter than the column takes the caret at its end, so the caret never runs into
        // the following line.
        Send(editor, Sci::SCI_GOTOPOS, static_cast<unsigned long>(std::min(start + column, end)));
    } else {
        Send(editor, Sci::SCI_GOTOPOS,
             static_cast<unsigned long>(Send(editor, Sci::SCI_GETLENGTH)));
    }
}

}  // namespace quodex::gui
