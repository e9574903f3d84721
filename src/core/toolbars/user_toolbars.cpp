/*
 * Finds, creates and removes user toolbars on disk and owns the loaded objects. LoadFolder comes
 * first, as it sets the folder in which new toolbars are made. NewToolbar writes a small file and
 * loads it back, so a new toolbar is built the same way as one found on disk. The pointers handed
 * out last until LoadFolder or DeleteToolbar frees their toolbar.
 */
#include "toolbars/user_toolbars.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/ascii_case.h"
#include "app/path_names.h"
#include "app/text_file.h"

namespace quodex {
namespace {

constexpr char kToolbarFile[] = "toolbar.xml";
constexpr char kRemovedFile[] = "toolbar.bak";

bool IsFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
    // does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

Status CheckToolbarName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return Failure{"\"" + name +
                       "\" cannot be a toolbar name: the name is its folder's, so it may not be "
                       "empty, hold \"/\" or begin with \".\""};
    return Succeeded();
}

void THWToolbars::LoadFolder(const std::string& folder) {
    folder_ = folder;
    toolbars_.clear();
    std::vector<std::string> names = FolderEntries(folder, false);
    // The file system lists folders in no particular order: name order is the same every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string file = JoinPath(JoinPath(folder, name), kToolbarFile);
        if (!IsFile(file))
            continue;
        auto toolbar = std::make_unique<THWToolbar>();
        // The answer is not used: a file that cannot be parsed still takes a place in the list,
        // with an empty name and no buttons.
        toolbar->Load(file);
        toolbars_.push_back(std::move(toolbar));
    }
}

THWToolbar* THWToolbars::ToolbarAt(int index) const {
    if (index < 0 || index >= ToolbarCount())
        return nullptr;
    return toolbars_[index].get();
}

THWToolbar* THWToolbars::FindToolbar(const std::string& name) const {
    for (const auto& toolbar : toolbars_)
        if (EqualsIgnoreCase(toolbar->Name(), name))
            return toolbar.get();
    return nullptr;
}

Result<THWToolbar*> THWToolbars::NewToolbar(const std::string& name) {
    if (Status named = CheckToolbarName(name); !named)
        return named.failure();
    const std::string folder = JoinPath(folder_, name);
    const std::string file = JoinPath(folder, kToolbarFile);
    // Both tests are needed because Rename changes the name in the file and not the folder. With
    // the toolbar in folder "Tools" renamed to "Web", no toolbar is called "Tools", yet its file
    // is there.
    if (FindToolbar(name) || IsFile(file))
        return Failure{"A toolbar named \"" + name + "\" already exists"};
    std::error_code error;
    // An existing folder is no error, so one left with just a "toolbar.bak" is used again.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Failure{error.message() + ": " + folder};
    TXObject root = TXObject::CreateNamed("toolbar");
    root.SetAttribute("name", name);
    if (Status saved = root.SaveToFile(file); !saved)
        return saved.failure();
    auto toolbar = std::make_unique<THWToolbar>();
    toolbar->Load(file);
    toolbars_.push_back(std::move(toolbar));
    return toolbars_.back().get();
}

Result<THWToolbar*> THWToolbars::NewExternalToolbar(const std::string& name,
                                                    const std::string& scriptPath) {
    Result<THWToolbar*> made = NewToolbar(name);
    if (!made)
        return made;
    THWToolbar* toolbar = made.value();
    const std::string scriptName = BaseName(scriptPath);
    const std::string copy = JoinPath(toolbar->Folder(), scriptName);
    if (!IsFile(copy)) {
        Result<std::string> text = ReadWholeFile(scriptPath);
        if (!text)
            return text.failure();
        if (Status written = ReplaceFileContents(copy, text.value()); !written)
            return written.failure();
    }
    // Changes the toolbar in memory; the source reaches "toolbar.xml" with the caller's next Save.
    toolbar->SetSource(scriptName);
    return toolbar;
}

void THWToolbars::DeleteToolbar(THWToolbar* toolbar) {
    // The pointer is compared before it is followed, so nullptr or a toolbar not in this list
    // changes nothing.
    auto it = std::find_if(toolbars_.begin(), toolbars_.end(),
                           [toolbar](const auto& held) { return held.get() == toolbar; });
    if (it == toolbars_.end() || !IsFile(toolbar->Path()))
        return;
    // The toolbar's own folder, whatever it has been renamed to since it was made.
    const std::string removed = JoinPath(toolbar->Folder(), kRemovedFile);
    // Both paths are copied out before the erase, which frees the toolbar they come from.
    const std::string file = toolbar->Path();
    toolbars_.erase(it);
    // An earlier "toolbar.bak" in the folder is replaced by the rename.
    std::rename(file.c_str(), removed.c_str());
}

}  // namespace quodex
