#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// Lists of recently used paths (documents, project groups), newest first, at most
// kRecentListLength entries, kept in a file of the program folder, one path per line.
inline constexpr std::size_t kRecentListLength = 10;

// ProgramFolder() + name, or ProgramFolder() + "recent.lst" when name is empty.
std::string RecentFileName(const std::string& name);

// Replaces list with the lines of the file RecentFileName(name) when that file exists; a
// missing file leaves the list as it is. Fails only when the file exists but cannot be read.
Status LoadRecent(std::vector<std::string>& list, const std::string& name);

// Puts item at the top of list (an entry equal to it without regard to case moves up and
// keeps its spelling; a new one drops the oldest entry of a full list), then writes the whole
// list to RecentFileName(name), each entry followed by CR LF.
Status AddRecent(std::vector<std::string>& list, const std::string& item, const std::string& name);

// The menu caption of entry index: "<index> - <path>".
std::string RecentMenuCaption(std::size_t index, const std::string& path);
// The path a menu caption names: the text after its first "-", without surrounding spaces.
std::string RecentCaptionPath(const std::string& caption);

}  // namespace quodex
