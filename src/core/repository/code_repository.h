#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// A node of a repository tree: a catalog (a folder) or a piece (a file of a catalog).
struct RepositoryNode {
    // The piece's display name from its catalog's list, else its file name; a catalog's folder
    // name.
    std::string name;
    std::string path;
    bool isCatalog = false;
    std::vector<RepositoryNode> children;
};

// The root folder of a repository: base + folderName ("reposit", "macros"), created with any
// missing parents; fails with "Error creating base directory " and the path.
Result<std::string> EnsureRepositoryRoot(const std::string& base, const std::string& folderName);

// The nodes of folder, in the order the file system lists them: every subfolder a catalog,
// scanned in turn, every other entry but the list file a piece. A folder reached again
// through a symbolic link is listed but not scanned a second time.
std::vector<RepositoryNode> ScanRepository(const std::string& folder);

// "tx<N>.txt" with the smallest N from 0 that names no entry of folder.
std::string NextPieceName(const std::string& folder);

// Refuses a catalog or piece name that could reach outside its folder or break the list
// file: one holding "/", "..", a line break or a NUL, or an empty one.
Status CheckEntryName(const std::string& name);

// Stores text as a new piece of catalogFolder named displayName: the next free "tx" file, then
// its line in the catalog's list. Answers the piece's path.
Result<std::string> AddPiece(const std::string& catalogFolder, const std::string& displayName,
                             const std::string& text);

// As AddPiece, with write making the piece's file at the path it is given.
Result<std::string> AddPieceWith(const std::string& catalogFolder, const std::string& displayName,
                                 const std::function<Status(const std::string& path)>& write);

// Gives a piece a new display name in its catalog's list; the file keeps its name.
Status RenamePiece(const std::string& piecePath, const std::string& displayName);

// Removes a piece's line from its catalog's list (when the list exists), then the file;
// a file that cannot be deleted fails with "Error Deleting File, the following file maybe in
// use:" and its path.
Status DeletePiece(const std::string& piecePath);

// Deletes a catalog's folder tree: every file, then every subfolder the same way, then the
// folder. Symbolic links are removed, never followed, so nothing outside the tree is touched.
// Stops at the first failure with the message for a file or a folder; what was deleted before
// stays deleted.
Status DeleteCatalogTree(const std::string& folder);

// Creates the catalog name in parentFolder; answers its path. Fails with "This Catalog already
// exists" or "Error creating catalog " and the path.
Result<std::string> CreateCatalog(const std::string& parentFolder, const std::string& name);

}  // namespace quodex
