#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace quodex {

// Templates: text files in folders one level under the program folder's "templates". Hidden
// entries are not listed; names are listed in the order the file system gives them.
inline constexpr char kTemplatesFolderName[] = "templates";

// The template folders of root; none when root is missing.
std::vector<std::string> TemplateFolders(const std::string& root);
// The template files of root/folder: its entries that are not folders.
std::vector<std::string> TemplateFiles(const std::string& root, const std::string& folder);

// Writes text as root/folder/fileName, replacing a file of that name. Names holding "/", "..",
// a line break or NUL are refused, as is an empty file name.
Status StoreTemplateFile(const std::string& root, const std::string& folder,
                         const std::string& fileName, const std::string& text);

// Makes the folder name under root (and root itself when missing).
Status CreateTemplateFolder(const std::string& root, const std::string& name);

// Deletes the files of root/folder, then the folder when nothing else is left in it (hidden
// files and subfolders keep it). Stops at the first file that cannot be deleted.
Status DeleteTemplateFolder(const std::string& root, const std::string& folder);

}  // namespace quodex
