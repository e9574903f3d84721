/*
 * Reads, looks up, edits and writes back the list that gives the files of a catalog folder their
 * display names. Read loads the lines into memory, the other methods work on those lines, and a
 * change reaches the disk when Write is called. Lookups go through FileNameOf, so lines without
 * "=" match no file name and survive an edit.
 */
#include "repository/catalog_list.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/path_names.h"
#include "app/text_file.h"

namespace quodex {

namespace {

std::string ListPath(const std::string& catalogFolder) {
    return JoinPath(catalogFolder, kCatalogListName);
}

}  // namespace

Result<CatalogList> CatalogList::Read(const std::string& catalogFolder) {
    CatalogList list;
    const std::string path = ListPath(catalogFolder);
    struct stat st {};
    // A missing file is the normal empty list; for other errors the read below is tried and
    // reports the failure.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return list;
    Result<std::string> text = ReadWholeFile(path);
    if (!text.ok())
        return text.failure();
    list.lines_ = SplitTextLines(text.value());
    return list;
}

std::optional<std::string> CatalogList::FileNameOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    return line.substr(0, equals);
}

std::string CatalogList::DisplayNameOf(const std::string& fileName) const {
    for (const std::string& line : lines_) {
        // The extra 1 steps over the "=": in "tx3.txt=a=b" the file name has 7 characters, so the
        // text from 8 on is "a=b".
        if (FileNameOf(line) == fileName)
            return line.substr(fileName.size() + 1);
    }
    return {};
}

void CatalogList::Append(const std::string& fileName, const std::string& displayName) {
    lines_.push_back(fileName + "=" + displayName);
}

void CatalogList::Set(const std::string& fileName, const std::string& displayName) {
    for (std::string& line : lines_) {
        // Changing the first match is enough for display, because DisplayNameOf also stops at the
        // first; further lines for the same file stay as they are.
        if (FileNameOf(line) == fileName) {
            line = fileName + "=" + displayName;
            return;
        }
    }
    Append(fileName, displayName);
}

bool CatalogList::Remove(const std::string& fileName) {
    return std::erase_if(lines_,
                         [&](const std::string& line) { return FileNameOf(line) == fileName; }) > 0;
}

Status CatalogList::Write(const std::string& catalogFolder) const {
    // The whole file is replaced, with the lines joined by CR LF.
    return ReplaceFileContents(ListPath(catalogFolder), JoinCrLfLines(lines_));
}

}  // namespace quodex
