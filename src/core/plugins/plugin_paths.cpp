/*
 * Turns the library and image names a plug-in declares into real paths, or refuses them. Names
 * first get forward slashes and a base folder, then every link is resolved, and the checks look at
 * the resolved path, which is also the one returned. A library named by an absolute location is
 * judged by ownership and write permissions, any other by lying inside its package folder. Images
 * pass by either route.
 */
#include "plugins/plugin_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/path_names.h"
#include "plugins/plugin_registry.h"

namespace quodex {
namespace {

// The path with every link resolved; empty when it does not exist.
std::string Canonical(const std::string& path) {
    // With a null buffer realpath allocates the result, which has to be freed here after copying.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool IsInside(const std::string& path, std::string folder) {
    if (folder.empty())
        return false;
    // The closing slash makes the prefix match whole folder names, so "/p/foobar/x.so" is not
    // inside "/p/foo". The folder itself does not count as inside either.
    if (folder.back() != '/')
        folder += '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

// Owned by the user or root, and writable by no one else.
bool OnlyOwnerMayChange(const std::string& path) {
    struct stat info {};
    // A path that cannot be examined counts as changeable by others.
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return (info.st_uid == ::geteuid() || info.st_uid == 0) &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file and the folder holding it: a folder others may write lets them swap the file.
bool Protected(const std::string& canonicalFile) {
    return OnlyOwnerMayChange(canonicalFile) && OnlyOwnerMayChange(FolderOf(canonicalFile));
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Refused(const Tplugininfo& plugin, const std::string& why) {
    return "Plugin \"" + plugin.menu + "\" refused: " + why;
}

}  // namespace

std::string WithSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

Result<std::string> PluginLibraryPath(const std::string& programFolder,
                                      const std::string& packageFolder, const Tplugininfo& plugin) {
    const std::string location = WithSlashes(plugin.location);
    const std::string filename = WithSlashes(plugin.filename);
    if (filename.empty())
        return Failure{Refused(plugin, "it names no library file")};
    // Only the location decides this; a relative or empty one is taken from the program folder.
    const bool absolute = !location.empty() && location.front() == '/';
    const std::string named =
        JoinPath(absolute ? location : JoinPath(programFolder, location), filename);
    const std::string library = Canonical(named);
    if (library.empty() || !IsRegularFile(library))
        return Failure{Refused(plugin, "no library file " + named)};
    if (absolute) {
        if (!Protected(library))
            return Failure{Refused(plugin, library + " may be changed by other users: it and its "
                                                     "folder must belong to you or root and be "
                                                     "writable by no one else")};
        return library;
    }
    // The package's own name under the real plugins folder: a package that is a link to
    // another place does not carry its libraries in with it.
    std::string trimmed = packageFolder;
    // Trailing slashes go first, so that the split below yields the package's name and its parent;
    // a lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    // Only the parent is resolved, not the package itself. If "plugins/foo" links to "/other/foo",
    // the library resolves below "/other/foo" while the package stays under "plugins", so the
    // check refuses it.
    const std::string package = JoinPath(Canonical(FolderOf(trimmed)), BaseName(trimmed));
    if (!IsInside(library, package))
        return Failure{
            Refused(plugin, library + " is outside its plug-in folder " + package + "/")};
    return library;
}

Result<std::string> PluginImagePath(const std::string& programFolder, const Tplugininfo& plugin) {
    const std::string image = WithSlashes(plugin.image);
    // An image is optional: none named, or one that is not found, gives an empty path as a
    // success. Only an existing file that meets neither condition below is a failure.
    if (image.empty())
        return std::string();
    const std::string named = image.front() == '/' ? image : JoinPath(programFolder, image);
    const std::string file = Canonical(named);
    if (file.empty() || !IsRegularFile(file))
        return std::string();
    // The program folder is resolved as well, because the file's path has its links resolved and
    // the prefixes would differ if the folder were reached through one.
    if (IsInside(file, Canonical(programFolder)) || Protected(file))
        return file;
    return Failure{"Plugin \"" + plugin.menu + "\": image " + file +
                   " not used: it is outside the program folder and may be changed by other "
                   "users"};
}

}  // namespace quodex
