#pragma once

#include <string>

namespace quodex {

// The folder that holds config.ini and the program's data folders: $QUODEX_HOME when set,
// else the executable's folder when writable, else the per-user data folder
// ($XDG_DATA_HOME/quodex, by default ~/.local/share/quodex). Created when missing.
// The answer always ends with the path separator, so names can be appended directly.
std::string ProgramFolder();

// ProgramFolder() + "temp/", created when missing: home of the edit-mode output files.
std::string TempFolder();

// Folder of the running executable, ending with the separator.
std::string ExecutableFolder();

}  // namespace quodex
