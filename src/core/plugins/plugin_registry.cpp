/*
 * Turns the plug-in packages on disk into a list the editor can load from. ReadPluginRegistries
 * takes the folders from PluginPackageFolders, has ReadPluginFile turn each plugins.xml into
 * entries, and asks PluginLibraryPath about each entry before keeping it with its library. Nothing
 * is thrown for a bad file or a refused entry: the reason goes to the log callback and the
 * remaining packages are still read. No state is kept between calls, so a second call reads the
 * disk again.
 */
#include "plugins/plugin_registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

#include "app/path_names.h"
#include "app/text_file.h"
#include "plugins/plugin_paths.h"
#include "xml/xobject.h"

namespace quodex {
namespace {

constexpr const char* kRegistryName = "plugins.xml";

// stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
// examined counts as none.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Tplugininfo EntryOf(const TXObject& entry) {
    Tplugininfo info;
    info.width = entry.ChildValue("width");
    info.height = entry.ChildValue("height");
    info.location = entry.ChildValue("location");
    info.filename = entry.ChildValue("filename");
    info.object = entry.ChildValue("object");
    info.menu = entry.ChildValue("menu");
    info.type = entry.ChildValue("type");
    info.image = entry.ChildValue("image");
    info.events = entry.ChildValue("events");
    info.align = entry.ChildValue("align");
    info.xml = entry.OuterXml();
    return info;
}

}  // namespace

std::vector<std::string> PluginPackageFolders(const std::string& pluginsFolder) {
    std::vector<std::string> names = FolderEntries(pluginsFolder, false);
    // The comparison is by byte value, so capitals come before small letters and "p10" before
    // "p2".
    std::sort(names.begin(), names.end());
    std::vector<std::string> folders;
    for (const std::string& name : names) {
        // The closing "/" lets callers append a file name directly, as the next line does with
        // kRegistryName.
        const std::string folder = JoinPath(pluginsFolder, name) + "/";
        if (IsFolder(folder) && IsFile(folder + kRegistryName))
            folders.push_back(folder);
    }
    return folders;
}

std::vector<Tplugininfo> ReadPluginFile(const std::string& path, const PluginLog& log) {
    std::vector<Tplugininfo> entries;
    try {
        const Result<std::string> text = ReadWholeFile(path);
        if (!text.ok()) {
            log("Error: Unable to load document, may not a valid XML document");
            return entries;
        }
        const Result<TXObject> document = TXObject::Parse(text.value());
        if (!document.ok()) {
            // The document that did not parse is empty: it declares nothing.
            log("Could not parse document. Reason: " + document.error());
            return entries;
        }
        // The root is the "plugins" element the path starts from.
        const std::optional<TXObject> visual = document.value().FindChild("/plugins/visual");
        if (!visual)
            return entries;
        // A failure inside the loop ends it, but the entries already collected are still returned.
        try {
            for (int i = 0; i < visual->ChildCount(); ++i) {
                const std::optional<TXObject> child = visual->ChildAt(i);
                if (!child || !child->IsElement())
                    continue;
                Tplugininfo info = EntryOf(*child);
                // An entry lacking either text is dropped without a log line.
                if (info.menu.empty() || info.object.empty())
                    continue;
                entries.push_back(std::move(info));
            }
        } catch (const std::exception&) {
            log("Unknown exception encountered during loading of plugins");
        }
    } catch (const std::exception&) {
        log("Unknown exception encountered during loading of plugin file");
    }
    return entries;
}

std::vector<PluginPackage> ReadPluginRegistries(const std::string& programFolder,
                                                const PluginLog& log) {
    std::vector<PluginPackage> packages;
    for (const std::string& folder : PluginPackageFolders(JoinPath(programFolder, "plugins"))) {
        PluginPackage package{folder, {}};
        for (Tplugininfo& info : ReadPluginFile(folder + kRegistryName, log)) {
            // The check must read info before the entry is moved into the package below.
            Result<std::string> library = PluginLibraryPath(programFolder, folder, info);
            if (!library.ok()) {
                log(library.error());
                continue;
            }
            package.plugins.push_back({std::move(info), library.value()});
        }
        // The package is kept even when its list of plug-ins is empty, so there is one package for
        // each folder found.
        packages.push_back(std::move(package));
    }
    return packages;
}

}  // namespace quodex
