#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

struct Tplugininfo;

// Where a plug-in's code and icon may come from. A plug-in runs inside the editor with the
// user's rights, so its library is loaded only from a place nobody else can change:
//
// - A relative location is taken from the program folder, as the registry's own paths are, and
//   the library it names (symbolic links resolved) must lie inside the plug-in's package folder
//   (the folder holding its plugins.xml), so an entry cannot reach out of its own package.
// - An absolute location may name any place, but the library and its folder must belong to
//   the user or to root and be writable by nobody else.
//
// The failure text is the debug log's line for the refused entry.
Result<std::string> PluginLibraryPath(const std::string& programFolder,
                                      const std::string& packageFolder, const Tplugininfo& plugin);

// The icon file of the plug-in's menu entry, when there is one to read: image taken from the
// program folder unless absolute, existing, and either inside the program folder or passing
// the library's ownership rule. Empty when there is none; a failure (with the log's line) when
// a file exists but is refused.
Result<std::string> PluginImagePath(const std::string& programFolder, const Tplugininfo& plugin);

// Registries written on Windows separate folders with "\": on Linux those are "/".
std::string WithSlashes(std::string path);

}  // namespace quodex
