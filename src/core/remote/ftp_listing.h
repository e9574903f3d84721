#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quodex {

// One row of a remote folder's listing.
struct FtpListEntry {
    std::string name;
    std::string date;
    std::string size;
    bool folder = false;
};

// A line of the server's detailed listing read at fixed columns (1-based, both ends included:
// size 30 to 42, date 42 to 55, name 55 to the end, each without its surrounding blanks); a
// line starting with "d" is a folder. nullopt for a line too short to reach the name column
// (such as "total 8").
std::optional<FtpListEntry> ParseListingLine(const std::string& line);

// Folders first, then files, each in name order without regard to letter case.
void SortListing(std::vector<FtpListEntry>& entries);

// The listed size as a number of bytes, 0 when it is not one.
std::int64_t ListedSize(const std::string& size);

}  // namespace quodex
