#pragma once

#include <string>

namespace quodex {

inline constexpr const char* kUntitledTitle = "Quodex - Untitled";

// The main window's title for a document: "Quodex - Untitled" for a new document or one made
// from a template (a ".qtf" file inside the program folder); otherwise the file's name without
// its folder, with " (ReadOnly)" when the file is read-only or the document is not in edit
// mode.
std::string WindowTitle(const std::string& fileName, const std::string& programFolder,
                        bool fileReadOnly, bool editMode);

// fileName without its folder.
std::string FileNameOnly(const std::string& fileName);

}  // namespace quodex
