#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// Where the desktop keeps a user's data and settings, from the XDG variables (their defaults
// when unset): $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_DATA_DIRS.
struct DesktopFolders {
    std::string dataHome;
    std::string configHome;
    std::vector<std::string> dataDirs;
};
DesktopFolders DesktopFoldersFromEnvironment();

// What associating asks for: the program, its icon, the chosen patterns ("*.log"), whose types
// get the program as their default application, and the catalogue of the types it edits, to
// which it is added as one more application. With includeText, plain text, ".txt", ".dat" and
// ".csv" get it as their default too.
struct Association {
    std::string executable;
    std::string icon;
    std::vector<std::string> patterns;
    std::vector<std::string> catalogue;
    bool includeText = false;
};

// Runs the MIME database's update over a "mime" folder after its packages changed.
using MimeDatabaseUpdate = std::function<void(const std::string& mimeFolder)>;

// The extensions of ";"-separated patterns, "*" removed, empty ones left out.
std::vector<std::string> ExtensionsOfPatterns(const std::string& patterns);

// Makes the program the desktop's application for the requested types, for this user: the
// desktop entry in dataHome/applications, a type of its own in dataHome/mime/packages for an
// extension no type knows (then update runs), and the lines of configHome/mimeapps.list,
// every other line kept and the file replaced whole. Fails with "Error creating file
// associations".
Status AssociateFiles(const DesktopFolders& folders, const Association& association,
                      const MimeDatabaseUpdate& update);

}  // namespace quodex
