/*
 * Lists, stores and deletes text files kept in folders one level under a root, holding no state
 * between calls. Folder and file names go through CheckEntryName before they are joined into a
 * path. Both listings share one helper that splits entries into folders and the rest, and
 * DeleteTemplateFolder deletes exactly what TemplateFiles lists.
 */
#include "repository/templates.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "app/path_names.h"
#include "app/text_file.h"
#include "common/file_error.h"
#include "repository/code_repository.h"

namespace quodex {

namespace {

// The visible entries of folder that are (or are not) folders, links followed.
std::vector<std::string> VisibleEntries(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    for (std::string& name : FolderEntries(folder, false)) {
        struct stat st {};
        // A link whose target is missing makes stat fail, so it counts as a file and is still
        // listed.
        const bool isFolder =
            ::stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (isFolder == folders)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::vector<std::string> TemplateFolders(const std::string& root) {
    return VisibleEntries(root, true);
}

std::vector<std::string> TemplateFiles(const std::string& root, const std::string& folder) {
    // A refused name gives the same empty list as a folder without files; callers cannot tell the
    // two apart.
    if (!CheckEntryName(folder).ok())
        return {};
    return VisibleEntries(JoinPath(root, folder), false);
}

Status StoreTemplateFile(const std::string& root, const std::string& folder,
                         const std::string& fileName, const std::string& text) {
    if (Status checked = CheckEntryName(folder); !checked.ok())
        return checked;
    if (Status checked = CheckEntryName(fileName); !checked.ok())
        return checked;
    return ReplaceFileContents(JoinPath(JoinPath(root, folder), fileName), text);
}

Status CreateTemplateFolder(const std::string& root, const std::string& name) {
    if (Status checked = CheckEntryName(name); !checked.ok())
        return checked;
    std::error_code error;
    // Makes missing parents as well, and a folder that already exists is not an error.
    std::filesystem::create_directories(JoinPath(root, name), error);
    if (error)
        return Failure{SystemErrorText(JoinPath(root, name), error.value())};
    return Succeeded();
}

Status DeleteTemplateFolder(const std::string& root, const std::string& folder) {
    if (Status checked = CheckEntryName(folder); !checked.ok())
        return checked;
    const std::string path = JoinPath(root, folder);
    for (const std::string& name : TemplateFiles(root, folder)) {
        const std::string file = JoinPath(path, name);
        // A file that vanished after the listing (ENOENT) is as good as deleted. For a link,
        // unlink removes the link and leaves its target.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            return Failure{SystemErrorText(file, errno)};
    }
    // Fails when hidden files or subfolders are left: the folder then stays, as it should.
    (void)::rmdir(path.c_str());
    return Succeeded();
}

}  // namespace quodex
