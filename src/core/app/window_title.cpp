/*
 * Derives the main window's title from a document's path and state. WindowTitle first rules out
 * new documents and templates, then shortens the path and marks it when it cannot be edited.
 */
#include "app/window_title.h"

#include "app/ascii_case.h"

namespace quodex {

std::string FileNameOnly(const std::string& fileName) {
    std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

namespace {

std::string LowerExtension(const std::string& fileName) {
    // The folder is cut off first, so a dot in a folder's name is not taken for an extension.
    std::string name = FileNameOnly(fileName);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        c = FoldAsciiCase(c);
    return extension;
}

}  // namespace

std::string WindowTitle(const std::string& fileName, const std::string& programFolder,
                        bool fileReadOnly, bool editMode) {
    std::string folder = programFolder;
    // The folder may arrive with a closing separator; a lone "/" is kept so that the search text
    // is not empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (fileName.empty() ||
        (fileName.find(folder) != std::string::npos && LowerExtension(fileName) == ".qtf"))
        return kUntitledTitle;
    std::string title = FileNameOnly(fileName);
    if (fileReadOnly || !editMode)
        title += " (ReadOnly)";
    return title;
}

}  // namespace quodex
