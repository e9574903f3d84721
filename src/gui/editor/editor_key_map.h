#pragma once

#include <QKeyCombination>
#include <cstdint>
#include <optional>

namespace quodex {
class KeystrokeMap;
}

namespace quodex::gui {

class TextEditor;

// The Qt key of a Windows virtual-key code with a shift state (bit 0 Shift, bit 1 Alt, bit 2
// Ctrl), as the keystroke map stores keys; nullopt for a code the table does not know.
std::optional<QKeyCombination> QtKeyOf(std::uint16_t virtualKey, std::uint8_t shift);

// The key as Scintilla's key table knows it (key code | modifiers << 16), or 0 when Scintilla
// never sees that key (function keys, for instance).
int ScintillaKeyOf(QKeyCombination key);

// Binds the map's keys in the editor in place of every binding it had. A command Scintilla
// has is bound in Scintilla's own key table; the others (bookmarks, selection modes, context
// help, ...) become editor actions that run RunKeystrokeCommand. Keys released to the window's
// commands stay the window's; a key bound twice runs its first keystroke.
void ApplyKeystrokeMap(const KeystrokeMap& map, TextEditor& editor);

// Runs command in the editor as its key would. What the window serves (bookmarks, the Block
// Select state, context help, indenting) is asked for with the editor's keystrokeCommand signal.
void RunKeystrokeCommand(TextEditor& editor, std::uint16_t command);

}  // namespace quodex::gui
