#include "options/ini_file.h"

#include "common/decimal.h"

#include <sys/stat.h>

#include <charconv>

#include "app/ascii_case.h"
#include "app/text_file.h"

namespace quodex {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

namespace {

// The section a line opens, or nullopt when it is not a section line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// The key and value of a key=value line; comments and other lines have none.
std::optional<KeyLine> KeyOf(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return std::nullopt;
    auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    // Leading blanks after '=' are layout; the rest of the line is the value as stored.
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    return KeyLine{key, value};
}

// Where a key lives in the lines: the section's header line (npos when the section is
// missing), the line of the key (npos when missing) and the line after the section's last key.
struct Location {
    std::size_t section = std::string::npos;
    std::size_t key = std::string::npos;
    std::size_t insertAt = std::string::npos;
};

// The first section of that name and, within it, the first key of that name are the ones that
// count, as with any reader that scans from the top.
Location Find(const std::vector<std::string>& lines, std::string_view section,
              std::string_view key) {
    Location at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionOf(lines[i])) {
            if (at.section != std::string::npos)
                break;
            if (EqualsIgnoreCase(*name, section)) {
                at.section = i;
                at.insertAt = i + 1;
            }
            continue;
        }
        if (at.section == std::string::npos)
            continue;
        if (auto entry = KeyOf(lines[i])) {
            at.insertAt = i + 1;
            if (at.key == std::string::npos && EqualsIgnoreCase(entry->key, key))
                at.key = i;
        }
    }
    return at;
}

}  // namespace

std::optional<std::int64_t> ParseIniInteger(std::string_view text) {
    return ParseDecimal(TrimBlanks(text));
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile::Stamp IniFile::CurrentStamp() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return Stamp{};
    return Stamp{
        true, static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void IniFile::Refresh() const {
    Stamp now = CurrentStamp();
    if (loaded_ && *loaded_ == now)
        return;
    lines_.clear();
    unreadable_ = false;
    if (now.exists) {
        // An unreadable file reads as an empty one: every setting keeps its default.
        auto text = ReadWholeFile(path_);
        if (text) {
            lines_ = SplitTextLines(text.value());
        } else {
            unreadable_ = true;
        }
    }
    loaded_ = now;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    Refresh();
    Location at = Find(lines_, section, key);
    if (at.key == std::string::npos)
        return std::nullopt;
    std::string_view value = KeyOf(lines_[at.key])->value;
    return std::string(value.substr(0, kMaxIniValueLength));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = Read(section, key);
    return value ? *value : std::string(defaultValue);
}

std::int64_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int64_t defaultValue) const {
    auto value = Read(section, key);
    if (!value)
        return defaultValue;
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

Status IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    Refresh();
    if (unreadable_)
        return Failure{"Unable to write to " + path_};
    std::vector<std::string> lines = lines_;
    Location at = Find(lines, section, key);
    if (at.key != std::string::npos) {
        std::string_view storedKey = KeyOf(lines[at.key])->key;
        std::string line = std::string(storedKey) + "=" + std::string(value);
        // A file that already says this needs no rewrite; saving unchanged settings then
        // costs no disk writes.
        if (line == lines[at.key])
            return Succeeded();
        lines[at.key] = std::move(line);
    } else {
        std::string line = std::string(key) + "=" + std::string(value);
        if (at.section != std::string::npos) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.insertAt), line);
        } else {
            if (!lines.empty() && !TrimBlanks(lines.back()).empty())
                lines.emplace_back();
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(std::move(line));
        }
    }

    if (!ReplaceFileContents(path_, JoinCrLfLines(lines))) {
        return Failure{"Unable to write to " + path_};
    }
    lines_ = std::move(lines);
    loaded_ = CurrentStamp();
    return Succeeded();
}

Status IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
    return Write(section, key, std::to_string(value));
}

Status IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return Write(section, key, value ? "1" : "0");
}

}  // namespace quodex
