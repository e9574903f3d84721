#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quodex {

// path made absolute against the working folder, with "." and ".." steps and doubled
// separators taken out; symbolic links are kept as named. Every path a document is opened
// under goes through this, so that it is the same whichever folder the program was started in
// and is what the user sees and the recent list keeps.
std::string AbsolutePath(const std::string& path);

// Whether a and b name one file: the same device and inode when both exist (through links,
// hard or symbolic), else the same absolute path.
bool SameFile(const std::string& a, const std::string& b);

// The folder of path with its trailing separator; empty for a bare name.
std::string FolderOf(const std::string& path);
// The name of path without its folder.
std::string BaseName(const std::string& path);
// name in folder, one separator between them whether folder ends with one or not.
std::string JoinPath(const std::string& folder, const std::string& name);

// The path of name inside folder with links resolved, when it stays inside folder (links
// resolved there too); nullopt for an empty or absolute name, one that climbs out with "..", or
// a link that leads elsewhere. For names read from files the user may have been given: a file
// must not make the program read or write outside the folder it belongs to.
std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name);

// The names in folder, in the order the file system lists them, without "." and ".."; hidden
// names (a leading ".") only withHidden. None when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder, bool withHidden);

}  // namespace quodex
