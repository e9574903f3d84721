#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// The longest value a read answers; longer stored values are cut.
inline constexpr std::size_t kMaxIniValueLength = 2047;

// The text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// A decimal integer (optional sign, surrounding blanks ignored); nullopt when text is not one
// or does not fit in 64 bits.
std::optional<std::int64_t> ParseIniInteger(std::string_view text);

// An INI file read and written key by key, as the program's settings file is used: sections in
// square brackets, then key=value lines; section and key names compare without regard to case.
//
// Every read answers from the file as it is now (a hand edit made while the program runs is
// seen at the next read), and every write has reached the file when the call returns. A write
// rewrites the whole file in place of the old one, keeping every line it does not change
// (unknown sections and keys, comments, blank lines) where it was, so hand edits survive.
class IniFile {
  public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    // The value of key in section, cut to kMaxIniValueLength; nullopt when either is missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A missing value, or one that is not a decimal integer, answers the default.
    std::int64_t ReadInteger(std::string_view section, std::string_view key,
                             std::int64_t defaultValue) const;
    // True for any non-zero integer.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Sets key in section, adding either when missing. A refused write answers
    // "Unable to write to <path>" and leaves the file as it was.
    Status Write(std::string_view section, std::string_view key, std::string_view value);
    Status WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
    // Written as "1" or "0".
    Status WriteBool(std::string_view section, std::string_view key, bool value);

  private:
    // What identifies one version of the file on disk, to see when it changed.
    struct Stamp {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    Stamp CurrentStamp() const;
    void Refresh() const;

    std::string path_;
    mutable std::vector<std::string> lines_;
    mutable std::optional<Stamp> loaded_;
    // The file exists but could not be read: writing would replace content never seen.
    mutable bool unreadable_ = false;
};

}  // namespace quodex
