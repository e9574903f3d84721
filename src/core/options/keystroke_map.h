#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// One binding of the keystroke map. Keys are Windows virtual-key codes, so that a "qxkeys.qks"
// keeps its meaning wherever it was written; the GUI maps them onto its own keys.
struct Keystroke {
    std::uint16_t Key = 0;
    std::uint8_t Shift = 0;
    // The second key of a two-key sequence; 0 when there is none.
    std::uint16_t Key2 = 0;
    std::uint8_t Shift2 = 0;
    std::uint16_t Command = 0;

    bool operator==(const Keystroke&) const = default;
};

// The bits of a shift state.
inline constexpr std::uint8_t kShiftKey = 1;
inline constexpr std::uint8_t kAltKey = 2;
inline constexpr std::uint8_t kCtrlKey = 4;

// Editor command numbers, named as the identifiers the user sees (without "ec").
namespace ec {
inline constexpr std::uint16_t kNone = 0;
inline constexpr std::uint16_t kLeft = 1;
inline constexpr std::uint16_t kRight = 2;
inline constexpr std::uint16_t kUp = 3;
inline constexpr std::uint16_t kDown = 4;
inline constexpr std::uint16_t kWordLeft = 5;
inline constexpr std::uint16_t kWordRight = 6;
inline constexpr std::uint16_t kLineStart = 7;
inline constexpr std::uint16_t kLineEnd = 8;
inline constexpr std::uint16_t kPageUp = 9;
inline constexpr std::uint16_t kPageDown = 10;
inline constexpr std::uint16_t kPageTop = 13;
inline constexpr std::uint16_t kPageBottom = 14;
inline constexpr std::uint16_t kEditorTop = 15;
inline constexpr std::uint16_t kEditorBottom = 16;
// A movement's selecting form is the movement + 100.
inline constexpr std::uint16_t kSelection = 100;
inline constexpr std::uint16_t kSelLeft = 101;
inline constexpr std::uint16_t kSelRight = 102;
inline constexpr std::uint16_t kSelUp = 103;
inline constexpr std::uint16_t kSelDown = 104;
inline constexpr std::uint16_t kSelWordLeft = 105;
inline constexpr std::uint16_t kSelWordRight = 106;
inline constexpr std::uint16_t kSelLineStart = 107;
inline constexpr std::uint16_t kSelLineEnd = 108;
inline constexpr std::uint16_t kSelPageUp = 109;
inline constexpr std::uint16_t kSelPageDown = 110;
inline constexpr std::uint16_t kSelPageTop = 113;
inline constexpr std::uint16_t kSelPageBottom = 114;
inline constexpr std::uint16_t kSelEditorTop = 115;
inline constexpr std::uint16_t kSelEditorBottom = 116;
inline constexpr std::uint16_t kSelectAll = 199;
inline constexpr std::uint16_t kCopy = 201;
inline constexpr std::uint16_t kScrollUp = 211;
inline constexpr std::uint16_t kScrollDown = 212;
inline constexpr std::uint16_t kToggleMode = 223;
inline constexpr std::uint16_t kNormalSelect = 231;
inline constexpr std::uint16_t kColumnSelect = 232;
inline constexpr std::uint16_t kLineSelect = 233;
inline constexpr std::uint16_t kMatchBracket = 250;
// Bookmark n: kGotoMarker0 + n and kSetMarker0 + n.
inline constexpr std::uint16_t kGotoMarker0 = 301;
inline constexpr std::uint16_t kSetMarker0 = 351;
inline constexpr std::uint16_t kContextHelp = 490;
inline constexpr std::uint16_t kDeleteLastChar = 501;
inline constexpr std::uint16_t kDeleteChar = 502;
inline constexpr std::uint16_t kDeleteWord = 503;
inline constexpr std::uint16_t kDeleteLastWord = 504;
inline constexpr std::uint16_t kDeleteBOL = 505;
inline constexpr std::uint16_t kDeleteEOL = 506;
inline constexpr std::uint16_t kDeleteLine = 507;
inline constexpr std::uint16_t kLineBreak = 509;
inline constexpr std::uint16_t kInsertLine = 510;
inline constexpr std::uint16_t kUndo = 601;
inline constexpr std::uint16_t kRedo = 602;
inline constexpr std::uint16_t kCut = 603;
inline constexpr std::uint16_t kPaste = 604;
inline constexpr std::uint16_t kBlockIndent = 610;
inline constexpr std::uint16_t kBlockUnindent = 611;
inline constexpr std::uint16_t kTab = 612;
inline constexpr std::uint16_t kShiftTab = 613;
inline constexpr std::uint16_t kUpperCase = 620;
inline constexpr std::uint16_t kLowerCase = 621;
}  // namespace ec

inline constexpr const char* kKeystrokeFileName = "qxkeys.qks";
inline constexpr const char* kShortcutExistsText = "Shortcut already exists";

// The command's identifier ("ecWordLeft"). A number without a name is shown as "ec" and its
// digits, so that it still reads back as the same number.
std::string CommandIdentifier(std::uint16_t command);
// The command named by identifier ("ecWordLeft" or "ec" + digits); nullopt for any other text.
std::optional<std::uint16_t> CommandOfIdentifier(std::string_view identifier);

// "Ctrl+Left", "Shift+Ctrl+Home": the shift keys in that order, then the key's name. Empty for
// no key, or a key the program has no name for.
std::string ShortcutText(std::uint16_t key, std::uint8_t shift);
struct Shortcut {
    std::uint16_t key = 0;
    std::uint8_t shift = 0;
};
// The inverse of ShortcutText, ignoring case; a text that names no key gives key 0.
Shortcut ParseShortcut(std::string_view text);

// The identifier, " - ", the first shortcut and, when there is one, a space and the second
// shortcut: "ecUp - Up ".
std::string KeystrokeDisplayText(const Keystroke& keystroke);
// The commands mirrored as items of the Edit menu.
bool IsEditMenuCommand(std::uint16_t command);
// "WordLeft  (Ctrl+Left)": the display text without "ec", cut before its first "-", then the
// first shortcut in brackets.
std::string EditMenuCaption(const Keystroke& keystroke);

// The map the program starts with: 82 keystrokes.
const std::vector<Keystroke>& DefaultKeystrokes();

// The file: a little-endian 32-bit count, then 8 bytes per keystroke.
std::string EncodeKeystrokes(const std::vector<Keystroke>& keystrokes);
// The keystrokes of bytes: as many as the count says, but never more than the whole records
// present; a negative count means none.
std::vector<Keystroke> DecodeKeystrokes(std::string_view bytes);

// The ordered keystrokes with their file, "qxkeys.qks".
class KeystrokeMap {
  public:
    const std::vector<Keystroke>& Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    const Keystroke& operator[](std::size_t index) const { return items_[index]; }

    // When the file exists, the map becomes its keystrokes and the answer is true; false,
    // the map unchanged, when it does not exist. Fails when it cannot be read.
    Result<bool> LoadKeystrokes(const std::string& path);
    // Writes the map over the file, which must exist.
    Status SaveKeystrokes(const std::string& path) const;
    // When the file does not exist, or when force is set: the map becomes the default one and
    // is written to the file (made when missing).
    Status ResetKeystrokes(const std::string& path, bool force);

    // Gives keystroke index the first shortcut key and shift. When another keystroke already
    // has that key and shift, fails with kShortcutExistsText and nothing changes. No key is no
    // shortcut and is never a duplicate.
    Status SetShortcut(std::size_t index, Shortcut shortcut);
    void SetCommand(std::size_t index, std::uint16_t command) { items_[index].Command = command; }

    // The command names (identifiers without "ec") in map order, one per keystroke: what the
    // Keystrokes page offers as actions.
    std::vector<std::string> ActionNames() const;

  private:
    std::vector<Keystroke> items_;
};

}  // namespace quodex
