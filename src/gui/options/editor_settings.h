#pragma once

#include <QColor>
#include <QFont>

#include "options/option_controls.h"

namespace quodex {
class Tfopts;
}

namespace quodex::gui {

class TextEditor;

// The platform font of a font setting: the face (or the system's substitute), size and styles.
QFont ToQFont(const FontSetting& setting);
// The colour of a font setting; the window-text system colour follows the palette.
QColor ToQColor(std::int32_t color);
std::int32_t FromQColor(const QColor& color);
void FromQFont(const QFont& font, FontSetting& setting);

// Pushes the gutter and editor settings, the editor font and the keystroke map onto the editor.
void ApplyEditorSettings(const Tfopts& options, TextEditor& editor);

}  // namespace quodex::gui
