#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quodex {

// One accepted entry of a plugins.xml: its elements' texts (a missing element is empty text)
// and the entry's whole XML text.
struct Tplugininfo {
    std::string width;
    std::string height;
    std::string location;
    std::string filename;
    std::string object;
    std::string menu;
    std::string type;
    std::string image;
    std::string events;
    std::string align;
    std::string xml;
};

// A plug-in as the registry accepted it: its entry and the library it may be loaded from.
struct RegisteredPlugin {
    Tplugininfo info;
    std::string library;
};

// One package folder and the plug-ins its plugins.xml declares, in document order.
struct PluginPackage {
    std::string folder;  // ends with "/"
    std::vector<RegisteredPlugin> plugins;
};

using PluginLog = std::function<void(const std::string&)>;

// The package folders under pluginsFolder: every subfolder that is not hidden and holds a
// "plugins.xml", sorted by name (a Linux folder lists its entries in no fixed order, and the
// order decides the order of the menu entries).
std::vector<std::string> PluginPackageFolders(const std::string& pluginsFolder);

// The entries of one plugins.xml in document order: the children of its first
// "plugins/visual" element that have both a menu and an object. Failures go to log with the
// debug log's texts, and end the file.
std::vector<Tplugininfo> ReadPluginFile(const std::string& path, const PluginLog& log);

// Every package under the program folder's "plugins", in order, with the entries whose
// library may be loaded (PluginLibraryPath); a refused entry is logged and left out.
std::vector<PluginPackage> ReadPluginRegistries(const std::string& programFolder,
                                                const PluginLog& log);

}  // namespace quodex
