#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

// What the explorer window does to the file system, each refusing a name that holds "/", ".."
// or a line break, so a typed name never reaches outside the folder shown.

// Makes an empty file name in folder; answers its path. An existing file of that name is never
// touched: it fails with the system's reason.
Result<std::string> CreateNewFile(const std::string& folder, const std::string& name);

// Makes the folder name in folder; answers its path.
Result<std::string> CreateNewFolder(const std::string& folder, const std::string& name);

// Removes an empty folder; a folder with anything in it fails with the system's reason.
Status RemoveEmptyFolder(const std::string& path);

// Deletes a file (a link itself, never what it points to).
Status DeleteFileEntry(const std::string& path);

}  // namespace quodex
