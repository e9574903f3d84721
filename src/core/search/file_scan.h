#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "app/user_interaction.h"
#include "search/file_search.h"
#include "search/find_pattern.h"
#include "search/line_window_scan.h"
#include "search/search_file_operations.h"

namespace quodex {

// What each file of a search in files is scanned for.
struct FileScanJob {
    const FindPattern& pattern;
    std::string_view replacement;  // each file gets it with its own line ends
    bool replace = false;
    bool backup = false;
    // The backup copies written so far are added here, so that the walk can leave them alone.
    std::unordered_set<std::string>* backupsMade = nullptr;
};

// How the scan of one file ended.
enum class FileScanEnd {
    Done,         // searched, and replaced when asked and found
    NotReplaced,  // holds the text but was left as it was, for notReplaced; listed by one row
    Skipped,      // could not be opened, so not searched; skipReason tells why
    NotDone,      // not replaced for a failure that was reported to ui
    Failed,       // a failure while reading or writing, reported to ui; it ends the walk
};
struct FileScanOutcome {
    FileScanOutcome(FileScanEnd how) : end(how) {}
    FileScanOutcome(NotReplacedReason why) : end(FileScanEnd::NotReplaced), notReplaced(why) {}
    FileScanOutcome(FileScanEnd how, std::string reason)
        : end(how), skipReason(std::move(reason)) {}

    FileScanEnd end = FileScanEnd::Done;
    NotReplacedReason notReplaced = NotReplacedReason::ReadOnly;
    std::string skipReason;  // the system's text
    std::string failure;     // Failed by FindInFile: the text the user is to be shown
};

// Scans the file name in folder, reporting each place found to onHit; in replace mode writes the
// new content, with the line ends the file has (LF when its first 64 KiB hold LF line ends and
// no CR LF, else CR LF), to a file of the program's own beside it ("~rt" + name, or the first free
// variant) and, when anything was replaced, puts it in place of the file (after the backup copy
// when asked). The places of a file being replaced are reported once it is in place, and not
// at all when it is not. In replace mode a file that is not to be rewritten (a link, a file the
// user may not write, a binary file) is read only up to its first place, which is reported
// with NotReplacedRowText as its text. Only a regular file is opened.
FileScanOutcome ScanFileInFolder(const std::string& folder, const std::string& name,
                                 const FileScanJob& job, UserInteraction& ui,
                                 SearchFileOperations& operations, const LineHit& onHit);

// Find mode alone, as ScanFileInFolder does it, but telling nobody: a read failure ends as
// Failed with its text in failure, for the caller to show. So it may run on any thread.
FileScanOutcome FindInFile(const std::string& folder, const std::string& name,
                           const FindPattern& pattern, const LineHit& onHit);

}  // namespace quodex
