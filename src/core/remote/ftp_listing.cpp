#include "remote/ftp_listing.h"

#include <algorithm>
#include <charconv>

#include "app/ascii_case.h"

namespace quodex {
namespace {

constexpr std::size_t kSizeColumn = 30;
constexpr std::size_t kDateColumn = 42;
constexpr std::size_t kNameColumn = 55;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Characters from..to (1-based, both included) of line, as far as it reaches.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
    if (line.size() < from)
        return {};
    return line.substr(from - 1, to - from + 1);
}

}  // namespace

std::optional<FtpListEntry> ParseListingLine(const std::string& line) {
    if (line.size() < kNameColumn)
        return std::nullopt;
    FtpListEntry entry;
    entry.name = Trimmed(line.substr(kNameColumn - 1));
    entry.size = Trimmed(Columns(line, kSizeColumn, kDateColumn));
    entry.date = Trimmed(Columns(line, kDateColumn, kNameColumn));
    entry.folder = line.front() == 'd';
    return entry;
}

void SortListing(std::vector<FtpListEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FtpListEntry& a, const FtpListEntry& b) {
                         if (a.folder != b.folder)
                             return a.folder;
                         return LowerAscii(a.name) < LowerAscii(b.name);
                     });
}

std::int64_t ListedSize(const std::string& size) {
    std::int64_t value = 0;
    const char* end = size.data() + size.size();
    const auto [stop, error] = std::from_chars(size.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 ? value : 0;
}

}  // namespace quodex
