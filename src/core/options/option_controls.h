#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quodex {

// The value of a font choice: what its seven keys hold.
struct FontSetting {
    int size = 0;
    std::string name;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    // Red in the low byte, then green, then blue; with the top bit set, a system colour.
    std::int32_t color = 0;

    bool operator==(const FontSetting&) const = default;
};

// The window-text system colour, the default colour of both fonts.
inline constexpr std::int32_t kWindowTextColor = -2147483640;

// One row of a name/value list.
struct NameValueRow {
    std::string name;
    std::string value;

    bool operator==(const NameValueRow&) const = default;
};

// A built-in highlighter's file filter: description, "|", patterns separated by ";".
struct HighlighterFilter {
    std::string name;  // the highlighter's component name
    std::string filter;

    bool operator==(const HighlighterFilter&) const = default;
};

// The persisted controls of the options window, each named by its component name, holding its
// current value; a default-constructed object holds the window's design values. Edit boxes
// hold text exactly as typed: a text that is not a number where one is needed falls back only
// when it is used (see NumberOr).
struct OptionControls {
    // Editor page
    std::string edtSmallFileLim = "7000000";
    bool cbDefSmall = true;
    bool cbEditSmall = true;
    bool cbUnicode = false;  // kept for the file's sake; it has no effect
    bool cbCRtoCRLF = false;
    // How lines end: "auto" (decided per file from its first bytes), "crlf" or "lf".
    std::string LineEnds = "auto";
    std::string edtDefLines = "50000";
    std::string edtBackBufs = "10";
    std::string edtUndoMax = "5000";
    std::string edtTabWidth = "2";
    bool cbMax = false;
    bool cbsmarttabs = false;
    bool cbusetabs = true;
    std::string edtrightedge = "80";
    bool cbtabspaces = false;
    bool cbtrimspaces = false;
    bool cbscrolleol = false;
    FontSetting fdEditor{10, "Courier New", false, false, false, false, kWindowTextColor};
    // Gutter page
    bool cbUseGutter = true;
    bool cbGLineNums = true;
    bool cbGLeadZero = false;
    bool cbGZeroStart = false;
    bool cbGUseFont = true;
    std::string edtGDigCount = "4";
    std::string edtGLeftOff = "16";
    std::string edtGRightOff = "2";
    FontSetting fdGutter{8, "MS Sans Serif", false, false, false, false, kWindowTextColor};
    // Files page: the built-in highlighters in the order they are searched
    std::vector<HighlighterFilter> highlighters = BuiltInHighlighterFilters();
    // Help page: the additional help entries (name, then file or URL)
    std::vector<NameValueRow> lveHelp;
    // Misc page
    std::string edtRepositdir;
    bool cbTagReplaceCode = true;
    std::string edtAutoScanIgnore = "*.txt; *.dat; *.cvs; *.tsv; *.log";
    std::string edtwordwrapext = "*.txt; ";
    std::string edtscrtimeout = "120000";

    static std::vector<HighlighterFilter> BuiltInHighlighterFilters();

    bool operator==(const OptionControls&) const = default;
};

// The integer value of an edit box's text, or fallback when the text is not a decimal integer.
std::int64_t NumberOr(std::string_view text, std::int64_t fallback);

enum class OptionsPage { Editor, Gutter, Keystrokes, Files, Toolbars, Help, Misc };

// One persisted control: its component name (the key, or for a font the key stem, or for a
// list the suffix of its section), its page, and which member of OptionControls holds it.
struct PersistedControl {
    using Field =
        std::variant<std::string OptionControls::*, bool OptionControls::*,
                     FontSetting OptionControls::*, std::vector<NameValueRow> OptionControls::*>;

    std::string_view name;
    OptionsPage page;
    Field field;
    // For edit boxes read as numbers: the value used while the text is not one.
    std::optional<std::int64_t> fallback = std::nullopt;
};

// Every persisted control, in the order of the window's definition (pages Editor, Gutter,
// Help, Misc; the Keystrokes page persists nothing here, the Files page only the highlighter
// filters of OptionControls::highlighters, the Toolbars page its own files). Loading and saving
// walk this order, and the options window binds its widgets to it by name.
std::span<const PersistedControl> PersistedControls();

// The control of that component name (exact case), or nullptr.
const PersistedControl* FindPersistedControl(std::string_view name);

// Section of config.ini that holds the settings, and the key suffixes of a font choice.
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kFontSizeSuffix = "_size";
inline constexpr std::string_view kFontNameSuffix = "_name";
inline constexpr std::string_view kFontBoldSuffix = "_style_bold";
inline constexpr std::string_view kFontItalicSuffix = "_style_italic";
inline constexpr std::string_view kFontUnderlineSuffix = "_style_underline";
inline constexpr std::string_view kFontStrikeoutSuffix = "_style_strikeout";
inline constexpr std::string_view kFontColorSuffix = "_color";
// Key suffix of a built-in highlighter's filter.
inline constexpr std::string_view kDefaultFilterSuffix = "_DefaultFilter";

// The section of a name/value list: "Settings" immediately followed by the list's name.
inline std::string ListSection(std::string_view listName) {
    return std::string(kSettingsSection) + std::string(listName);
}

}  // namespace quodex
