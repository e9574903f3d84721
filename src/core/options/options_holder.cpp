/*
 * Keeps the options in memory, moves them to and from the settings file, and answers questions
 * about their effective values. Construction prepares the keystroke map first and then loads the
 * controls; later saves write the controls back. Both directions walk the highlighter filters and
 * then the PersistedControls table, where the type of each member decides the stored form: one key
 * for text or a flag, seven for a font, a section of its own for a list. The ReadSetting and
 * WriteSetting families work on the same file but go past the controls in memory.
 */
#include "options/options_holder.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <type_traits>

#include "options/config_keys.h"

namespace quodex {

namespace {

// A list of two rows is stored as Count=2 with Name0, Value0, Name1 and Value1.
constexpr std::string_view kCountKey = "Count";
constexpr std::string_view kNameKey = "Name";
constexpr std::string_view kValueKey = "Value";

// A hand-edited Count far beyond any real list must not make loading crawl.
constexpr std::int64_t kMaxListRows = 10000;

// Merges several lambdas into one callable, so that std::visit picks the lambda by the type of the
// member pointer. A new alternative in PersistedControl::Field that no lambda accepts fails to
// compile.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Joins without a separator, since the suffixes bring their own underscore: "fdEditor" and "_size"
// give "fdEditor_size".
std::string Key(std::string_view stem, std::string_view suffix) {
    return std::string(stem) + std::string(suffix);
}

// Rows are numbered from 0, which loading and saving must agree on.
std::string RowKey(std::string_view stem, std::int64_t row) {
    return std::string(stem) + std::to_string(row);
}

// A 32-bit integer setting; values beyond its range count as not a number.
int ReadInt32(const IniFile& file, std::string_view section, std::string_view key,
              int defaultValue) {
    // Read in 64 bits so that the range can be tested before narrowing: 3000000000 gives the
    // default instead of a wrapped negative number.
    std::int64_t value = file.ReadInteger(section, key, defaultValue);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

// The font passed in is both the source of the defaults and the destination, so it must hold its
// design values beforehand.
void LoadFont(const IniFile& file, std::string_view name, FontSetting& font) {
    const std::string_view s = kSettingsSection;
    font.size = ReadInt32(file, s, Key(name, kFontSizeSuffix), font.size);
    font.name = file.ReadString(s, Key(name, kFontNameSuffix), font.name);
    // A key can add a style but not take away one the font has by design.
    font.bold = file.ReadBool(s, Key(name, kFontBoldSuffix), false) || font.bold;
    font.italic = file.ReadBool(s, Key(name, kFontItalicSuffix), false) || font.italic;
    font.underline = file.ReadBool(s, Key(name, kFontUnderlineSuffix), false) || font.underline;
    font.strikeout = file.ReadBool(s, Key(name, kFontStrikeoutSuffix), false) || font.strikeout;
    font.color = ReadInt32(file, s, Key(name, kFontColorSuffix), font.color);
}

// Writes all seven keys, including flags that are off, and stops at the first failure.
Status SaveFont(IniFile& file, std::string_view name, const FontSetting& font) {
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const std::pair<std::string_view, std::string> keys[] = {
        {kFontSizeSuffix, std::to_string(font.size)},
        {kFontNameSuffix, font.name},
        {kFontBoldSuffix, flag(font.bold)},
        {kFontItalicSuffix, flag(font.italic)},
        {kFontUnderlineSuffix, flag(font.underline)},
        {kFontStrikeoutSuffix, flag(font.strikeout)},
        {kFontColorSuffix, std::to_string(font.color)},
    };
    for (const auto& [suffix, text] : keys) {
        if (auto written = file.Write(kSettingsSection, Key(name, suffix), text); !written) {
            return written;
        }
    }
    return Succeeded();
}

// Rows with an empty name are dropped; rows beyond Count are ignored, which is what lets a
// shorter list be saved without removing the old rows' keys.
void LoadList(const IniFile& file, std::string_view name, std::vector<NameValueRow>& rows) {
    // The section name has no separator either: lveHelp is kept in "SettingslveHelp".
    const std::string section = ListSection(name);
    rows.clear();
    // The cap works upwards only, but a negative Count needs no check because the loop then never
    // runs.
    const std::int64_t count = std::min(file.ReadInteger(section, kCountKey, 0), kMaxListRows);
    for (std::int64_t row = 0; row < count; ++row) {
        NameValueRow entry{file.ReadString(section, RowKey(kNameKey, row), ""),
                           file.ReadString(section, RowKey(kValueKey, row), "")};
        // Dropping a row closes the gap: if Name1 is missing, row 2 lands at index 1 and the next
        // save numbers it 1. An empty value alone does not drop a row.
        if (!entry.name.empty()) {
            rows.push_back(std::move(entry));
        }
    }
}

// The status of the latest write also steers the loop, so the first failure ends it and is what
// the caller gets. Count covers rows with an empty name too, although loading drops them.
Status SaveList(IniFile& file, std::string_view name, const std::vector<NameValueRow>& rows) {
    const std::string section = ListSection(name);
    const auto count = static_cast<std::int64_t>(rows.size());
    Status written = file.WriteInteger(section, kCountKey, count);
    for (std::int64_t row = 0; written && row < count; ++row) {
        const auto& entry = rows[static_cast<std::size_t>(row)];
        written = file.Write(section, RowKey(kNameKey, row), entry.name);
        if (written) {
            written = file.Write(section, RowKey(kValueKey, row), entry.value);
        }
    }
    return written;
}

// Applies the bounds that NumberOr leaves open. With smallest 1, "0" gives the fallback; with
// smallest 0 it stays 0. The fallback itself is not held to smallest.
int PositiveIntOr(std::string_view text, int fallback, int smallest) {
    std::int64_t value = NumberOr(text, fallback);
    if (value < smallest || value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(value);
}

}  // namespace

// The file path is built from the member because the parameter has already been moved from. The
// folder and the file name are joined with no separator added here.
Tfopts::Tfopts(std::string programFolder)
    : programFolder_(std::move(programFolder)),
      file_(programFolder_ + std::string(config::kConfigFileName)) {
    // A folder that refuses the file leaves the default map in force for this run.
    (void)keystrokes_.ResetKeystrokes(KeystrokePath(), false);
    (void)keystrokes_.LoadKeystrokes(KeystrokePath());
    // Taken after the load, so that the names match the map actually in force, one per keystroke.
    keystrokeActions_ = keystrokes_.ActionNames();
    LoadSettings();
}

// Each control's present value is the default for its own key, so a missing key leaves it as it
// is. Lists are the exception: LoadList empties them first.
void Tfopts::LoadSettings() {
    const std::string_view s = kSettingsSection;
    for (auto& highlighter : controls_.highlighters) {
        std::string filter = file_.ReadString(s, Key(highlighter.name, kDefaultFilterSuffix), "");
        // An empty stored filter counts as none, and the built-in one stays.
        if (!filter.empty())
            highlighter.filter = std::move(filter);
    }
    for (const auto& control : PersistedControls()) {
        std::visit(Overloaded{
                       [&](std::string OptionControls::*text) {
                           controls_.*text = file_.ReadString(s, control.name, controls_.*text);
                       },
                       [&](bool OptionControls::*checked) {
                           controls_.*checked = file_.ReadBool(s, control.name, controls_.*checked);
                       },
                       [&](FontSetting OptionControls::*font) {
                           LoadFont(file_, control.name, controls_.*font);
                       },
                       [&](std::vector<NameValueRow> OptionControls::*rows) {
                           LoadList(file_, control.name, controls_.*rows);
                       },
                   },
                   control.field);
    }
}

// Mirrors LoadSettings in order and keys; a change to one needs the same change in the other. It
// returns at the first failure and does not undo the writes made before it.
Status Tfopts::SaveSettings() {
    const std::string_view s = kSettingsSection;
    for (const auto& highlighter : controls_.highlighters) {
        auto r = file_.Write(s, Key(highlighter.name, kDefaultFilterSuffix), highlighter.filter);
        if (!r)
            return r;
    }
    for (const auto& control : PersistedControls()) {
        Status written =
            std::visit(Overloaded{
                           [&](std::string OptionControls::*text) {
                               return file_.Write(s, control.name, controls_.*text);
                           },
                           [&](bool OptionControls::*checked) {
                               return file_.WriteBool(s, control.name, controls_.*checked);
                           },
                           [&](FontSetting OptionControls::*font) {
                               return SaveFont(file_, control.name, controls_.*font);
                           },
                           [&](std::vector<NameValueRow> OptionControls::*rows) {
                               return SaveList(file_, control.name, controls_.*rows);
                           },
                       },
                       control.field);
        if (!written)
            return written;
    }
    return Succeeded();
}

// Size decides only when it is known and not zero; a missing, unreadable or empty file follows
// cbDefSmall. With the design limit of "7000000", a file of exactly 7000000 bytes is small and one
// byte more is not.
bool Tfopts::OpenAsSmall(const std::string& fileName) const {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size == 0)
        return controls_.cbDefSmall;
    const std::int64_t limit = NumberOr(controls_.edtSmallFileLim, 2000000);
    // The sign is tested before the cast, as a negative limit would turn into a huge unsigned one
    // and let every file pass.
    return limit >= 0 && size <= static_cast<std::uintmax_t>(limit);
}

// At least one line must be fetched, so "0" gives 1000.
int Tfopts::DefaultLineFetch() const {
    return PositiveIntOr(controls_.edtDefLines, 1000, 1);
}

// Zero is a valid answer here, unlike for DefaultLineFetch; a negative number gives 5.
int Tfopts::BackBufferCount() const {
    return PositiveIntOr(controls_.edtBackBufs, 5, 0);
}

// An empty setting stays empty, since adding the slash would turn it into the root folder.
std::string Tfopts::RepositoryDirectory() const {
    std::string folder = controls_.edtRepositdir;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool Tfopts::AutoWordWrap(const std::string& fileName) const {
    std::string_view name = fileName;
    // The folders are cut off first, so that a dot in one is not taken for an extension:
    // "/a.d/readme" has none and gives false.
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // The extension keeps its dot and is looked up, with case counting, as plain text in the
    // setting: "notes.txt" gives ".txt", which occurs in "*.txt; ".
    return controls_.edtwordwrapext.find(name.substr(dot)) != std::string::npos;
}

// Not const, because the first call without a stored folder records the default one in the file.
// If that write fails, the caller gets the failure and not the folder.
Result<std::string> Tfopts::HighlighterDirectory() {
    std::string folder = file_.ReadString(config::kHighlightersSection, config::kDirectoryKey, "");
    if (!folder.empty())
        return folder;
    folder = programFolder_ + std::string(config::kHighlightersFolderName);
    auto written = file_.Write(config::kHighlightersSection, config::kDirectoryKey, folder);
    if (!written)
        return written.failure();
    return folder;
}

std::string Tfopts::ReadSetting(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    return file_.ReadString(section, key, defaultValue);
}

// Leaves the controls in memory alone, so a value written here under a persisted control's key is
// overwritten by the next SaveSettings.
Status Tfopts::WriteSetting(std::string_view section, std::string_view key,
                            std::string_view value) {
    return file_.Write(section, key, value);
}

bool Tfopts::ReadSettingBool(std::string_view section, std::string_view key,
                             bool defaultValue) const {
    return file_.ReadBool(section, key, defaultValue);
}

Status Tfopts::WriteSettingBool(std::string_view section, std::string_view key, bool value) {
    return file_.WriteBool(section, key, value);
}

// Shares the range rule of ReadInt32: a stored number that does not fit an int gives the default.
int Tfopts::ReadSettingInt(std::string_view section, std::string_view key, int defaultValue) const {
    return ReadInt32(file_, section, key, defaultValue);
}

Status Tfopts::WriteSettingInt(std::string_view section, std::string_view key, int value) {
    return file_.WriteInteger(section, key, value);
}

int Tfopts::HelpEntryCount() const {
    return static_cast<int>(controls_.lveHelp.size());
}

// Returns a copy, which stays valid when the list is reloaded. An index out of range gives an
// empty row, so HelpEntryTarget gives an empty string for it.
NameValueRow Tfopts::HelpEntry(int index) const {
    if (index < 0 || index >= HelpEntryCount())
        return {};
    return controls_.lveHelp[static_cast<std::size_t>(index)];
}

std::string Tfopts::HelpEntryTarget(int index) const {
    return HelpEntry(index).value;
}

}  // namespace quodex
