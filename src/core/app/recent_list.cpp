/*
 * Keeps a most-recent-first list of paths in step with a text file and turns entries into menu
 * captions and back. The caller owns the list: LoadRecent fills it once, and AddRecent then
 * reorders it and writes all of it.
 */
#include "app/recent_list.h"

#include <algorithm>
#include <filesystem>

#include "app/ascii_case.h"
#include "app/program_folder.h"
#include "app/text_file.h"

namespace quodex {

std::string RecentFileName(const std::string& name) {
    return ProgramFolder() + (name.empty() ? std::string("recent.lst") : name);
}

Status LoadRecent(std::vector<std::string>& list, const std::string& name) {
    const std::string path = RecentFileName(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return Succeeded();
    // The list is assigned only after a successful read, so a failure leaves the caller's entries
    // alone.
    auto text = ReadWholeFile(path);
    if (!text)
        return text.failure();
    list = SplitTextLines(text.value());
    return Succeeded();
}

Status AddRecent(std::vector<std::string>& list, const std::string& item, const std::string& name) {
    auto known = std::find_if(list.begin(), list.end(), [&](const std::string& entry) {
        return EqualsIgnoreCase(entry, item);
    });
    if (known != list.end()) {
        // Moves one entry to the front and shifts those before it down: A, B, C with C known
        // becomes C, A, B.
        std::rotate(list.begin(), known, known + 1);
    } else {
        if (list.size() >= kRecentListLength)
            list.pop_back();
        list.insert(list.begin(), item);
    }
    // The list in memory has already changed when this write fails.
    return ReplaceFileContents(RecentFileName(name), JoinCrLfLines(list));
}

std::string RecentMenuCaption(std::size_t index, const std::string& path) {
    return std::to_string(index) + " - " + path;
}

std::string RecentCaptionPath(const std::string& caption) {
    // Only the first dash separates, so "3 - /a-b" gives "/a-b".
    auto dash = caption.find('-');
    auto start = dash == std::string::npos ? 0 : dash + 1;
    auto first = caption.find_first_not_of(" \t", start);
    if (first == std::string::npos)
        return {};
    auto last = caption.find_last_not_of(" \t");
    return caption.substr(first, last - first + 1);
}

}  // namespace quodex
