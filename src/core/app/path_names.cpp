/*
 * Takes paths apart, joins, normalizes and compares them, and lists folders. Some functions work
 * on the text alone, while SameFile and PathInsideFolder ask the file system so that links are
 * followed. Failures come back as values: an empty list, the path as given, or nullopt.
 */
#include "app/path_names.h"

#include <dirent.h>

#include <sys/stat.h>

#include <filesystem>

namespace quodex {

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // Keeps the slash, so FolderOf and BaseName together give the path back: "/a/" and "b.txt".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder adds no slash, which would turn a relative name into one at the root.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::vector<std::string> FolderEntries(const std::string& folder, bool withHidden) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (!withHidden && name.front() == '.'))
            continue;
        // Copied, because the next readdir may overwrite the entry.
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty())
        return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    std::string normal = absolute.lexically_normal().string();
    // "/a/b/" names the same as "/a/b", but only the latter is a file's name.
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // An inode number is unique only within its device, so both are compared.
    if (!a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return AbsolutePath(a) == AbsolutePath(b);
}

std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name) {
    // Joining an absolute name with operator/ would drop the base altogether.
    if (folder.empty() || name.empty() || name.front() == '/')
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return std::nullopt;
    // weakly_canonical accepts a tail that does not exist, so a file yet to be created can be
    // checked.
    const std::filesystem::path inside = std::filesystem::weakly_canonical(base / name, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path relative = inside.lexically_relative(base);
    // Compares whole path steps: from /a/b, the path /a/bc is "../bc" and refused, though its text
    // starts with /a/b.
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return std::nullopt;
    return inside.string();
}

}  // namespace quodex
