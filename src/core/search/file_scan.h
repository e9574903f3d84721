#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "app/user_interaction.h"
#include "search/find_pattern.h"
#include "search/line_window_scan.h"
#include "search/search_file_operations.h"

namespace quodex {

// What each file of a search in files is scanned for.
struct FileScanJob {
    const FindPattern& pattern;
    std::string_view replacement;  // line breaks already CR LF
    bool replace = false;
    bool backup = false;
    // The backup copies written so far are added here, so that the walk can leave them alone.
    std::unordered_set<std::string>* backupsMade = nullptr;
};

// Scans the file name in folder, reporting each place found to onHit; in replace mode writes the
// new content to "~rt" + name beside it and, when anything was replaced, puts it in place of the
// file (after the backup copy when asked). A file that cannot be opened, or a result that
// cannot be put in place, is reported to ui and the walk goes on; answers false after a failure
// while reading or writing, which ends the walk.
bool ScanFileInFolder(const std::string& folder, const std::string& name, const FileScanJob& job,
                      UserInteraction& ui, SearchFileOperations& operations, const LineHit& onHit);

}  // namespace quodex
