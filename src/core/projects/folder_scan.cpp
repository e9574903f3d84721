/*
 * Fills a project item with the files and folders found below a folder on disk. ScanFolderInto
 * trims the path, opens the progress window and starts ScanInto, which calls itself for each
 * subfolder with the item AddFolder returned. One Scan object is passed by reference through all
 * levels, so the entry count and the cancel flag hold for the whole run.
 */
#include "projects/folder_scan.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/path_names.h"
#include "app/user_interaction.h"
#include "projects/project_group.h"

namespace quodex {

namespace {

constexpr char kTitle[] = "Project From Folder";
// How many entries between two redraws of the progress window.
constexpr long long kEntriesPerRedraw = 256;

struct Scan {
    UserInteraction& ui;
    long long entries = 0;
    bool cancelled = false;
};

Status ScanInto(THWProjectItem& target, const std::string& folder, Scan& scan) {
    for (const std::string& name : FolderEntries(folder, false)) {
        // The count runs across folders, so the window is redrawn at entries 256, 512 and so on,
        // and Cancel is noticed at those points.
        if (++scan.entries % kEntriesPerRedraw == 0 &&
            scan.ui.ShowProgress("Scanning " + folder, scan.entries, 0)) {
            scan.cancelled = true;
        }
        // Returning success lets each outer level reach this test at its next entry and stop too,
        // without reporting an error.
        if (scan.cancelled)
            return Succeeded();
        const std::string path = folder + "/" + name;
        struct stat own {};
        // An entry that vanished since the listing is skipped and does not fail the scan.
        if (::lstat(path.c_str(), &own) != 0)
            continue;
        if (S_ISDIR(own.st_mode)) {
            Result<THWProjectItem*> sub = target.AddFolder(name);
            if (!sub.ok())
                return sub.failure();
            if (Status scanned = ScanInto(*sub.value(), path, scan); !scanned.ok())
                return scanned;
            continue;
        }
        // A link is taken as the file it names; a link to a folder is not followed.
        struct stat named {};
        // A link whose target is missing fails the stat and is left out as well.
        if (S_ISLNK(own.st_mode) && (::stat(path.c_str(), &named) != 0 || S_ISDIR(named.st_mode)))
            continue;
        if (Result<THWProjectItem*> file = target.AddFile(path); !file.ok())
            return file.failure();
    }
    return Succeeded();
}

}  // namespace

std::string LastNameOf(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // For "/a/b/" the loop leaves "/a/b", the last slash is at 2 and the result is "b"; "/" alone
    // gives an empty name.
    const std::size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

Status ScanFolderInto(THWProjectItem& target, const std::string& folder, UserInteraction& ui) {
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    Scan scan{ui};
    ui.BeginProgress(kTitle);
    Status scanned = ScanInto(target, root, scan);
    // The status is held until here so that the progress window is closed after a failed scan too.
    ui.EndProgress();
    return scanned;
}

}  // namespace quodex
