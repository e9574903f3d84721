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
    // The size in bytes: the Unix listing's size field, else the size column as a number.
    std::int64_t bytes = 0;
};

// A line of the server's detailed listing read at fixed columns (1-based, both ends included:
// size 30 to 42, date 42 to 55, name 55 to the end, each without its surrounding blanks); a
// line starting with "d" is a folder. nullopt for a line too short to reach the name column
// (such as "total 8").
// The name is taken from the fields of a Unix long listing ("-rw-r--r-- 1 owner group 123 Jan 4
// 10:00 name") when the line is one: a size of nine digits or a long owner moves the name off
// its column, and the cut name would be another file's, or none.
std::optional<FtpListEntry> ParseListingLine(const std::string& line);

// Folders first, then files, each in name order without regard to letter case.
void SortListing(std::vector<FtpListEntry>& entries);

// The listed size as a number of bytes, 0 when it is not one.
std::int64_t ListedSize(const std::string& size);

}  // namespace quodex
