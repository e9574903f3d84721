#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quodex::gui {

class TextEditor;

// What a text command works on: the selected bytes, or the whole text when nothing is selected.
struct EditorSource {
    std::string bytes;
    long from = 0;
    long to = 0;
    bool selected = false;
};
EditorSource SelectionOrWholeText(TextEditor& editor);
// The selected bytes; empty without a selection.
std::string SelectedBytes(TextEditor& editor);

// Replaces from..to with text as one user edit (one undo step; the document becomes modified)
// and leaves the caret after the new text.
void ReplaceAsUserEdit(TextEditor& editor, long from, long to, std::string_view text);

// Inserts text at the caret, replacing any selection, as one user edit.
void InsertAtCaret(TextEditor& editor, std::string_view text);

// The bytes that show the character with code 0..255 in the editor's current mode: the byte
// itself when the editor shows single bytes, its UTF-8 form otherwise.
std::string EditorBytesForCode(const TextEditor& editor, std::uint8_t code);

// The selection as single-byte characters: unchanged in single-byte mode; in UTF-8 mode the
// characters up to U+00FF become their byte and the selection stays as it is when it holds any
// other character.
std::string SelectionAsSingleBytes(const TextEditor& editor, const std::string& selection);

// Inserts texts as a column: each at the caret's byte column of the next line down, starting on
// the caret's line. A shorter line is padded with spaces; past the last line new lines are made.
void InsertColumnAtCaret(TextEditor& editor, const std::vector<std::string>& texts);

}  // namespace quodex::gui
