#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "datatools/text_grid.h"

namespace quodex::gui {

class TextEditor;

// What a grid window may do to the main window's editor. Columns and lines count from 0, and
// columns are bytes of the line.
struct GridLinks {
    // The editor's whole text.
    std::function<std::string()> editorText;
    // Puts the caret at (column, line) and gives the editor the focus.
    std::function<void(std::int64_t column, std::int64_t line)> putCaret;
    // Replaces length bytes from column start of line with text, as the user's own edit;
    // false when the editor takes no edits there (read-only, or no such line).
    std::function<bool(std::int64_t line, std::size_t start, std::size_t length,
                       std::string_view text)>
        replaceRange;
    // The field of line that starts at column start.
    std::function<FieldSpan(std::int64_t line, std::size_t start, const FieldDelimiter& delimiter)>
        readField;
    // Puts text at the caret in place of the selection (the character charts).
    std::function<void(const QString& text)> insertText;
    // Whether the editor shows bytes as single-byte characters rather than UTF-8.
    std::function<bool()> singleByte;
};

// The links to the editor of the main window.
GridLinks EditorGridLinks(TextEditor& editor);

}  // namespace quodex::gui
