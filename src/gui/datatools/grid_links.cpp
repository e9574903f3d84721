/*
 * Builds the callbacks through which a grid window reads and changes the editor. Each one holds a
 * plain pointer, so the editor must outlive every copy of the links. Lines are checked or clamped
 * when a callback runs, since the text may have changed after the grid was filled.
 */
#include "datatools/grid_links.h"

#include <algorithm>

#include "editor/editor_edits.h"
#include "editor/text_editor.h"

namespace quodex::gui {
namespace {

bool HasLine(const TextEditor& e, std::int64_t line) {
    return line >= 0 && line < e.lines();
}

}  // namespace

GridLinks EditorGridLinks(TextEditor& editor) {
    TextEditor* e = &editor;
    GridLinks links;
    links.editorText = [e] { return std::string(e->Bytes()); };
    links.putCaret = [e](std::int64_t column, std::int64_t line) {
        line = std::clamp<std::int64_t>(line, 0, e->lines() - 1);
        const long position = std::min(e->LineStartPosition(line) + static_cast<long>(column),
                                       e->LineEndPosition(line));
        e->MoveCaretTo(position);
        e->setFocus();
    };
    // Only the field is replaced, as one user edit; the caret stays where the user left it.
    links.replaceRange = [e](std::int64_t line, std::size_t start, std::size_t length,
                             std::string_view text) {
        if (!HasLine(*e, line) || e->isReadOnly())
            return false;
        // Only the line is checked here; start and length should come from readField on the same
        // text.
        const long from = e->LineStartPosition(line) + static_cast<long>(start);
        e->ReplaceRange(from, from + static_cast<long>(length), text);
        return true;
    };
    links.readField = [e](std::int64_t line, std::size_t start, const FieldDelimiter& delimiter) {
        // A missing line yields an empty span, and replaceRange then refuses that same line.
        if (!HasLine(*e, line))
            return FieldSpan{start, 0, 0};
        return FindFieldSpan(e->Range(e->LineStartPosition(line), e->LineEndPosition(line)), start,
                             delimiter);
    };
    links.insertText = [e](const QString& text) {
        const QByteArray bytes = e->SingleByte() ? text.toLatin1() : text.toUtf8();
        InsertAtCaret(*e,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        e->setFocus();
        e->ScrollToCaret();
    };
    links.singleByte = [e] { return e->SingleByte(); };
    return links;
}

}  // namespace quodex::gui
