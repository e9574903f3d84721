#pragma once

#include <QIcon>
#include <QString>

namespace quodex::gui {

// Icons come from the desktop's freedesktop icon theme. When the desktop names none that holds
// the standard action icons (no desktop session, or only "hicolor"), the theme installed with
// the program ("breeze") is used, found in the system's icon folders. Safe to call again.
void UseIconTheme();

// The icon named in the theme, or the fallback name's when the theme lacks the first.
QIcon ThemeIcon(const QString& name, const QString& fallback = QString());

// The program's own icon ("quodex.svg" beside the executable); a text editor icon of the theme
// when the file is missing.
QIcon ProgramIcon();

}  // namespace quodex::gui
