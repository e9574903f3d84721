#include "remote/ftp_listing.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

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

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMonth(std::string_view text) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::any_of(std::begin(kMonths), std::end(kMonths),
                       [&](const char* month) { return EqualsIgnoreCase(text, month); });
}

// A Unix long listing's name and size: eight blank-separated fields (mode, links, owner, group,
// size, month, day, time or year), one blank, then the name.
struct UnixFields {
    std::string name;
    std::int64_t bytes = 0;
};
std::optional<UnixFields> ReadUnixListing(const std::string& line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (fields.size() < 8) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos)
            return std::nullopt;
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos)
            return std::nullopt;
        fields.push_back(std::string_view(line).substr(start, end - start));
        at = end;
    }
    const std::string_view time = fields[7];
    const bool timeOrYear = (time.size() == 5 && time[2] == ':' && AllDigits(time.substr(0, 2)) &&
                             AllDigits(time.substr(3))) ||
                            (time.size() == 4 && AllDigits(time));
    if (fields[0].size() < 10 || !AllDigits(fields[1]) || !AllDigits(fields[4]) ||
        !IsMonth(fields[5]) || !AllDigits(fields[6]) || !timeOrYear || at + 1 >= line.size())
        return std::nullopt;
    UnixFields read;
    read.name = line.substr(at + 1);
    read.bytes = ListedSize(std::string(fields[4]));
    return read;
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
    entry.bytes = ListedSize(entry.size);
    if (std::optional<UnixFields> parsed = ReadUnixListing(line)) {
        entry.name = parsed->name;
        entry.bytes = parsed->bytes;
    }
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
