#pragma once

#include <string>

#include "app/user_interaction.h"

namespace quodex {

// The small rules of the editor object that do not need the window.

// The failure of Files(index) for an index outside 0 .. FileCount - 1.
std::string ListIndexErrorText(long long index);

// The kind of box MessageDialog shows for its dlgtype: 0 warning, 1 error, 2 information,
// 3 confirmation, 4 plain; any other value information.
MessageType MessageDialogType(int dlgtype);

// WorkingDirectory: the object's own folder when the script runner set one; for a new untitled
// document the program folder's "scripts" (no trailing separator); otherwise the folder of the
// current document's file, with its trailing separator.
std::string ScriptWorkingDirectory(const std::string& objectFolder, bool currentIsNewFile,
                                   const std::string& currentFilename,
                                   const std::string& programFolder);

}  // namespace quodex
