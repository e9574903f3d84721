/*
 * Manages a tree of text pieces in which folders are catalogs and files are pieces, with display
 * names taken from each folder's list. ScanRepository builds the tree for display, and the other
 * functions add, rename and delete pieces and catalogs directly on disk. Nothing is cached: each
 * call reads the list it needs again, so a tree scanned earlier does not show later changes.
 * Adding writes the piece before its list line, while deleting drops the line before the file.
 */
#include "repository/code_repository.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>

#include "app/path_names.h"
#include "app/text_file.h"
#include "common/file_error.h"
#include "repository/catalog_list.h"

namespace quodex {

namespace {

constexpr char kFileInUse[] = "Error Deleting File, the following file maybe in use:";
constexpr char kCatalogInUse[] =
    "Error Deleting Catalog, the following directory or files contained within maybe in use:";

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

using FolderIdentity = std::pair<dev_t, ino_t>;

void ScanInto(const std::string& folder, std::set<FolderIdentity>& scanning,
              std::vector<RepositoryNode>& nodes) {
    // A list that cannot be read is treated as empty, so its pieces still appear, under their file
    // names.
    const CatalogList list = CatalogList::Read(folder).value_or(CatalogList{});
    for (const std::string& name : FolderEntries(folder, true)) {
        RepositoryNode node;
        node.path = JoinPath(folder, name);
        struct stat st {};
        // A link to a folder is a catalog like the folder itself.
        if (::stat(node.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // A catalog shows its folder name; the list is consulted for files only.
            node.name = name;
            node.isCatalog = true;
            const FolderIdentity identity{st.st_dev, st.st_ino};
            // The set holds the folders on the path from the top to here. A link back to one of
            // them fails the insert and appears as a catalog without children, which ends the
            // recursion. The identity is erased afterwards, so two links to one folder elsewhere
            // are both scanned in full.
            if (scanning.insert(identity).second) {
                ScanInto(node.path, scanning, node.children);
                scanning.erase(identity);
            }
        } else {
            if (name == kCatalogListName)
                continue;
            const std::string shown = list.DisplayNameOf(name);
            node.name = shown.empty() ? name : shown;
        }
        nodes.push_back(std::move(node));
    }
}

// lstat does not follow links, so a link whose target is missing still counts as existing and its
// name as taken.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Deletes the tree under the open folder dirFd, whose path is folder, without following a
// link; the folder itself stays.
Status EmptyFolder(int dirFd, const std::string& folder) {
    // closedir also closes the descriptor given to fdopendir. The copy keeps dirFd open for the
    // calls below that work relative to it; the caller closes dirFd.
    const int listFd = ::dup(dirFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return Failure{std::string(kCatalogInUse) + "\n" + folder};
    }
    // Subfolders are noted first and emptied after the listing is closed, so each level of the
    // recursion keeps one descriptor open instead of two.
    std::vector<std::string> subfolders;
    Status status = Succeeded();
    while (const dirent* entry = ::readdir(dir)) {
        if (IsDotEntry(entry->d_name))
            continue;
        struct stat st {};
        // Without following links, a link to a folder is not a directory here and is unlinked
        // below, leaving its target alone.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            subfolders.emplace_back(entry->d_name);
            continue;
        }
        if (::unlinkat(dirFd, entry->d_name, 0) != 0) {
            status = Failure{std::string(kFileInUse) + "\n" + JoinPath(folder, entry->d_name)};
            break;
        }
    }
    ::closedir(dir);
    if (!status.ok())
        return status;
    for (const std::string& name : subfolders) {
        const std::string path = JoinPath(folder, name);
        // O_NOFOLLOW makes the open fail if the name has become a link since it was examined, so
        // the deletion cannot move to another tree.
        const int subFd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (subFd < 0)
            return Failure{std::string(kCatalogInUse) + "\n" + path};
        Status emptied = EmptyFolder(subFd, path);
        ::close(subFd);
        if (!emptied.ok())
            return emptied;
        // The folder must be empty by now; an entry that appeared in the meantime makes this fail
        // and is reported.
        if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0)
            return Failure{std::string(kCatalogInUse) + "\n" + path};
    }
    return Succeeded();
}

}  // namespace

Result<std::string> EnsureRepositoryRoot(const std::string& base, const std::string& folderName) {
    // The two strings are joined as they are, so the separator must come with them: "/d/" and "x"
    // give "/d/x".
    const std::string root = base + folderName;
    std::error_code error;
    // The error code is not examined, because the stat below decides: an existing folder passes,
    // while a plain file of that name fails.
    std::filesystem::create_directories(root, error);
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Failure{"Error creating base directory " + root};
    return root;
}

std::vector<RepositoryNode> ScanRepository(const std::string& folder) {
    std::vector<RepositoryNode> nodes;
    std::set<FolderIdentity> scanning;
    struct stat st {};
    // The starting folder is entered too, so a link further down that leads back to it is not
    // scanned again.
    if (::stat(folder.c_str(), &st) == 0)
        scanning.insert({st.st_dev, st.st_ino});
    ScanInto(folder, scanning, nodes);
    return nodes;
}

std::string NextPieceName(const std::string& folder) {
    // The lowest free number wins: with tx0.txt and tx2.txt present the result is "tx1.txt", so
    // numbers of deleted pieces are used again.
    for (unsigned long long n = 0;; ++n) {
        std::string name = "tx" + std::to_string(n) + ".txt";
        if (!Exists(JoinPath(folder, name)))
            return name;
    }
}

Status CheckEntryName(const std::string& name) {
    // A catalog's name becomes part of a path and a piece's name becomes part of a list line,
    // which a line break would split in two. The ".." test matches anywhere, so "a..b" is refused
    // as well; "=" is allowed.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos || name.find_first_of("\r\n") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return Failure{"\"" + name + "\" cannot be used as a name: it may not hold \"/\", \"..\" " +
                       "or a line break."};
    return Succeeded();
}

Result<std::string> AddPiece(const std::string& catalogFolder, const std::string& displayName,
                             const std::string& text) {
    // Capturing text by reference is enough, since the callback runs before AddPieceWith returns.
    return AddPieceWith(catalogFolder, displayName, [&text](const std::string& path) {
        return ReplaceFileContents(path, text);
    });
}

Result<std::string> AddPieceWith(const std::string& catalogFolder, const std::string& displayName,
                                 const std::function<Status(const std::string& path)>& write) {
    if (Status name = CheckEntryName(displayName); !name.ok())
        return name.failure();
    // The list is read before anything is written, so an unreadable list fails the call without
    // leaving a new file behind.
    Result<CatalogList> list = CatalogList::Read(catalogFolder);
    if (!list.ok())
        return list.failure();
    const std::string fileName = NextPieceName(catalogFolder);
    const std::string path = JoinPath(catalogFolder, fileName);
    // The callback receives the full path and has to create the file there; if it fails, the list
    // on disk stays untouched.
    if (Status written = write(path); !written.ok())
        return written.failure();
    list.value().Append(fileName, displayName);
    if (Status listed = list.value().Write(catalogFolder); !listed.ok()) {
        // A piece no list names would only show under its file name: take it back.
        ::unlink(path.c_str());
        return listed.failure();
    }
    return path;
}

Status RenamePiece(const std::string& piecePath, const std::string& displayName) {
    if (Status name = CheckEntryName(displayName); !name.ok())
        return name;
    const std::string folder = FolderOf(piecePath);
    Result<CatalogList> list = CatalogList::Read(folder);
    if (!list.ok())
        return list.failure();
    // The file keeps its own name and only the list changes; a piece that had no line gets one.
    list.value().Set(BaseName(piecePath), displayName);
    return list.value().Write(folder);
}

Status DeletePiece(const std::string& piecePath) {
    const std::string folder = FolderOf(piecePath);
    // A folder without a list skips this step, so deleting a piece there does not create one.
    if (Exists(JoinPath(folder, kCatalogListName))) {
        Result<CatalogList> list = CatalogList::Read(folder);
        if (!list.ok())
            return list.failure();
        if (list.value().Remove(BaseName(piecePath))) {
            // A failed write returns before the file is touched, so the piece itself is still
            // there.
            if (Status written = list.value().Write(folder); !written.ok())
                return written;
        }
    }
    // A file that is already gone counts as deleted, which lets a leftover list line be cleared.
    if (::unlink(piecePath.c_str()) != 0 && errno != ENOENT)
        return Failure{std::string(kFileInUse) + "\n" + piecePath};
    return Succeeded();
}

Status DeleteCatalogTree(const std::string& folder) {
    struct stat st {};
    // A catalog that no longer exists counts as deleted; other errors are reported.
    if (::lstat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? Succeeded()
                               : Status(Failure{std::string(kCatalogInUse) + "\n" + folder});
    // A catalog that is a link to a folder elsewhere: the link goes, the folder stays.
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(folder.c_str()) != 0)
            return Failure{std::string(kFileInUse) + "\n" + folder};
        return Succeeded();
    }
    // The tree is emptied through this descriptor, so renaming the path during the work does not
    // redirect it. O_NOFOLLOW refuses a link put in place since the lstat above.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (dirFd < 0)
        return Failure{std::string(kCatalogInUse) + "\n" + folder};
    Status emptied = EmptyFolder(dirFd, folder);
    ::close(dirFd);
    if (!emptied.ok())
        return emptied;
    if (::rmdir(folder.c_str()) != 0)
        return Failure{std::string(kCatalogInUse) + "\n" + folder};
    return Succeeded();
}

Result<std::string> CreateCatalog(const std::string& parentFolder, const std::string& name) {
    if (Status checked = CheckEntryName(name); !checked.ok())
        return checked.failure();
    const std::string path = JoinPath(parentFolder, name);
    // A file or link of that name counts too, although the message speaks of a catalog.
    if (Exists(path))
        return Failure{"This Catalog already exists"};
    // The process umask reduces these permissions. One level is created, so parentFolder must
    // already exist.
    if (::mkdir(path.c_str(), 0777) != 0)
        return Failure{"Error creating catalog " + path};
    return path;
}

}  // namespace quodex
