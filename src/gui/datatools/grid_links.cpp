/*
 * Builds the set of callbacks through which a grid or chart window reads and changes the editor
 * without knowing its class. Each callback turns a line and byte column into an editor position at
 * the time of the call, so none holds a position that an edit could make stale.
 */
#include "datatools/grid_links.h"

#include <algorithm>

#include "editor/editor_edits.h"
#include "editor/text_editor.h"

namespace quodex::gui {
namespace {

// Grid rows are the document's lines, which a line shown in pieces spans.
bool HasLine(const TextEditor& e, std::int64_t line) {
    return line >= 0 && line < e.DocumentLineCount();
}

}  // namespace

GridLinks EditorGridLinks(TextEditor& editor) {
    // The callbacks copy this pointer, so the editor must outlive every window that holds the
    // links.
    TextEditor* e = &editor;
    GridLinks links;
    links.editorText = [e] { return e->JoinedBytes(); };
    links.putCaret = [e](std::int64_t column, std::int64_t line) {
        line = std::clamp<std::int64_t>(line, 0, e->DocumentLineCount() - 1);
        e->MoveCaretTo(e->PositionOfBytePoint({line, column}));
        e->setFocus();
    };
    // Only the field is replaced, as one user edit; the caret stays where the user left it.
    links.replaceRange = [e](std::int64_t line, std::size_t start, std::size_t length,
                             std::string_view text) {
        if (!HasLine(*e, line) || e->isReadOnly())
            return false;
        const auto column = static_cast<std::int64_t>(start);
        // Both ends are worked out before the text changes. A field at column 4 with length 3 runs
        // up to, but not including, column 7.
        e->ReplaceRange(e->PositionOfBytePoint({line, column}),
                        e->PositionOfBytePoint({line, column + static_cast<std::int64_t>(length)}),
                        text);
        return true;
    };
    links.readField = [e](std::int64_t line, std::size_t start, const FieldDelimiter& delimiter) {
        // A line that is gone gives an empty span at the asked column instead of an error.
        if (!HasLine(*e, line))
            return FieldSpan{start, 0, 0};
        return FindFieldSpan(e->DocumentLine(line), start, delimiter);
    };
    links.insertText = [e](const QString& text) {
        const QByteArray bytes = e->SingleByte() ? text.toLatin1() : text.toUtf8();
        InsertAtCaret(*e,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        e->setFocus();
        e->ScrollToCaret();
    };
    // Asked at each call, so a later change of the editor's mode is seen.
    links.singleByte = [e] { return e->SingleByte(); };
    return links;
}

}  // namespace quodex::gui
