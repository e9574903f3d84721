/*
 * Turns a list of keystrokes, each tying a key and its modifiers to an editor command, into bytes
 * on disk, into text for people, and back. Two tables of names carry the text side:
 * CommandIdentifier and CommandOfIdentifier read one, KeyNameOf and KeyOfName the other.
 * EncodeKeystrokes and DecodeKeystrokes are the byte side and must agree on the layout.
 * KeystrokeMap holds the list in items_; ResetKeystrokes creates a missing file, LoadKeystrokes
 * fills the list from it, SetShortcut changes one entry in memory, and SaveKeystrokes must follow
 * for that change to reach the disk.
 */
#include "options/keystroke_map.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

#include "common/decimal.h"
#include "common/file_error.h"
#include "common/file_replacer.h"
#include "common/input_file.h"

namespace quodex {

namespace {

constexpr std::size_t kCountBytes = 4;
// Key 2, Shift 1, Key2 2, Shift2 1 and Command 2 bytes, written without padding. A change here
// makes existing files decode wrongly.
constexpr std::size_t kRecordBytes = 8;
// A hand-edited count, or a huge file, must not make start-up read or hold gigabytes: no real
// map comes near this many keystrokes.
constexpr std::size_t kMostKeystrokes = 65536;

struct CommandName {
    std::uint16_t command;
    std::string_view identifier;
};

// Searched in both directions, so a code and an identifier should each appear once. Every
// identifier starts with "ec", and ActionNames and EditMenuCaption rely on that when they cut the
// first two characters off.
constexpr CommandName kCommandNames[] = {
    {ec::kNone, "ecNone"},
    {ec::kLeft, "ecLeft"},
    {ec::kRight, "ecRight"},
    {ec::kUp, "ecUp"},
    {ec::kDown, "ecDown"},
    {ec::kWordLeft, "ecWordLeft"},
    {ec::kWordRight, "ecWordRight"},
    {ec::kLineStart, "ecLineStart"},
    {ec::kLineEnd, "ecLineEnd"},
    {ec::kPageUp, "ecPageUp"},
    {ec::kPageDown, "ecPageDown"},
    {ec::kPageTop, "ecPageTop"},
    {ec::kPageBottom, "ecPageBottom"},
    {ec::kEditorTop, "ecEditorTop"},
    {ec::kEditorBottom, "ecEditorBottom"},
    {ec::kSelLeft, "ecSelLeft"},
    {ec::kSelRight, "ecSelRight"},
    {ec::kSelUp, "ecSelUp"},
    {ec::kSelDown, "ecSelDown"},
    {ec::kSelWordLeft, "ecSelWordLeft"},
    {ec::kSelWordRight, "ecSelWordRight"},
    {ec::kSelLineStart, "ecSelLineStart"},
    {ec::kSelLineEnd, "ecSelLineEnd"},
    {ec::kSelPageUp, "ecSelPageUp"},
    {ec::kSelPageDown, "ecSelPageDown"},
    {ec::kSelPageTop, "ecSelPageTop"},
    {ec::kSelPageBottom, "ecSelPageBottom"},
    {ec::kSelEditorTop, "ecSelEditorTop"},
    {ec::kSelEditorBottom, "ecSelEditorBottom"},
    {ec::kSelectAll, "ecSelectAll"},
    {ec::kCopy, "ecCopy"},
    {ec::kScrollUp, "ecScrollUp"},
    {ec::kScrollDown, "ecScrollDown"},
    {ec::kToggleMode, "ecToggleMode"},
    {ec::kNormalSelect, "ecNormalSelect"},
    {ec::kColumnSelect, "ecColumnSelect"},
    {ec::kLineSelect, "ecLineSelect"},
    {ec::kMatchBracket, "ecMatchBracket"},
    {ec::kGotoMarker0 + 0, "ecGotoMarker0"},
    {ec::kGotoMarker0 + 1, "ecGotoMarker1"},
    {ec::kGotoMarker0 + 2, "ecGotoMarker2"},
    {ec::kGotoMarker0 + 3, "ecGotoMarker3"},
    {ec::kGotoMarker0 + 4, "ecGotoMarker4"},
    {ec::kGotoMarker0 + 5, "ecGotoMarker5"},
    {ec::kGotoMarker0 + 6, "ecGotoMarker6"},
    {ec::kGotoMarker0 + 7, "ecGotoMarker7"},
    {ec::kGotoMarker0 + 8, "ecGotoMarker8"},
    {ec::kGotoMarker0 + 9, "ecGotoMarker9"},
    {ec::kSetMarker0 + 0, "ecSetMarker0"},
    {ec::kSetMarker0 + 1, "ecSetMarker1"},
    {ec::kSetMarker0 + 2, "ecSetMarker2"},
    {ec::kSetMarker0 + 3, "ecSetMarker3"},
    {ec::kSetMarker0 + 4, "ecSetMarker4"},
    {ec::kSetMarker0 + 5, "ecSetMarker5"},
    {ec::kSetMarker0 + 6, "ecSetMarker6"},
    {ec::kSetMarker0 + 7, "ecSetMarker7"},
    {ec::kSetMarker0 + 8, "ecSetMarker8"},
    {ec::kSetMarker0 + 9, "ecSetMarker9"},
    {ec::kContextHelp, "ecContextHelp"},
    {ec::kDeleteLastChar, "ecDeleteLastChar"},
    {ec::kDeleteChar, "ecDeleteChar"},
    {ec::kDeleteWord, "ecDeleteWord"},
    {ec::kDeleteLastWord, "ecDeleteLastWord"},
    {ec::kDeleteBOL, "ecDeleteBOL"},
    {ec::kDeleteEOL, "ecDeleteEOL"},
    {ec::kDeleteLine, "ecDeleteLine"},
    {ec::kLineBreak, "ecLineBreak"},
    {ec::kInsertLine, "ecInsertLine"},
    {ec::kUndo, "ecUndo"},
    {ec::kRedo, "ecRedo"},
    {ec::kCut, "ecCut"},
    {ec::kPaste, "ecPaste"},
    {ec::kBlockIndent, "ecBlockIndent"},
    {ec::kBlockUnindent, "ecBlockUnindent"},
    {ec::kTab, "ecTab"},
    {ec::kShiftTab, "ecShiftTab"},
    {ec::kUpperCase, "ecUpperCase"},
    {ec::kLowerCase, "ecLowerCase"},
};

// Windows virtual-key codes of the keys with a name; letters and digits are their own name.
constexpr std::uint16_t kBackspace = 0x08, kTab = 0x09, kEnter = 0x0D, kPause = 0x13,
                        kEscape = 0x1B, kSpace = 0x20, kPageUp = 0x21, kPageDown = 0x22,
                        kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
                        kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kNumpad0 = 0x60, kF1 = 0x70,
                        kF24 = 0x87;

struct KeyName {
    std::uint16_t key;
    std::string_view name;
};

// These names are shown to the user and also accepted as input, because KeyOfName compares against
// what KeyNameOf answers. Renaming a key here means the old spelling is no longer understood
// unless it is added to the aliases.
constexpr KeyName kKeyNames[] = {
    {kBackspace, "Backspace"},
    {kTab, "Tab"},
    {kEnter, "Enter"},
    {kPause, "Pause"},
    {kEscape, "Esc"},
    {kSpace, "Space"},
    {kPageUp, "PgUp"},
    {kPageDown, "PgDn"},
    {kEnd, "End"},
    {kHome, "Home"},
    {kLeft, "Left"},
    {kUp, "Up"},
    {kRight, "Right"},
    {kDown, "Down"},
    {kInsert, "Ins"},
    {kDelete, "Del"},
    {0x6A, "Num *"},
    {0x6B, "Num +"},
    {0x6D, "Num -"},
    {0x6E, "Num ."},
    {0x6F, "Num /"},
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "`"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
};

// Other spellings the shortcut box accepts.
constexpr KeyName kKeyAliases[] = {
    {kBackspace, "BkSp"}, {kEnter, "Return"},  {kEscape, "Escape"},     {kInsert, "Insert"},
    {kDelete, "Delete"},  {kPageUp, "PageUp"}, {kPageDown, "PageDown"},
};

// Letters, digits, the number pad and the function keys are computed, the rest looked up: 0x65 is
// 0x60 + 5 and gives "Num 5", 0x74 gives 0x74 - 0x70 + 1, so "F5". A code without a name answers
// an empty string, which callers take as no key to show.
std::string KeyNameOf(std::uint16_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= kNumpad0 && key <= kNumpad0 + 9)
        return "Num " + std::to_string(key - kNumpad0);
    if (key >= kF1 && key <= kF24)
        return "F" + std::to_string(key - kF1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return std::string(k.name);
    return {};
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b. The casts to unsigned
    // char matter too: std::tolower is undefined for negative values, which a plain char above 127
    // can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The reverse of KeyNameOf, ignoring case; 0 means that no key has the name.
std::uint16_t KeyOfName(std::string_view name) {
    if (name.size() == 1) {
        const auto c =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
        // A letter or digit is its own code once in upper case, so "z" answers 0x5A. Other single
        // characters, such as ";", go on to the search below.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            return c;
    }
    // Asking KeyNameOf about each code keeps the two directions in step without a second table.
    // The search starts at 1 because 0 is the answer for an unknown name.
    for (std::uint16_t key = 1; key < 0x100; ++key) {
        const std::string known = KeyNameOf(key);
        if (!known.empty() && SameIgnoringCase(known, name))
            return key;
    }
    for (const KeyName& k : kKeyAliases)
        if (SameIgnoringCase(k.name, name))
            return k.key;
    return 0;
}

// Writes the lowest byte first whatever the machine's own order, so 0x0102 in 2 bytes becomes 02
// 01.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // Goes from the last byte, the most significant, down to the first: 02 01 gives 0x01, then
    // 0x0102. Nothing here checks the range, so the caller must make sure that count bytes exist
    // from at on.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Any failure of stat counts as a missing file, also one caused by a folder that may not be
    // searched.
    return ::stat(path.c_str(), &st) == 0;
}

// Up to size bytes from the start of the open file; fewer when it is shorter.
Result<std::string> ReadUpTo(int fd, const std::string& path, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    // One read may deliver less than was asked for, so reading goes on until size bytes are in or
    // the file ends. A read interrupted by a signal is simply repeated.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{SystemErrorText(path, errno)};
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes that were filled in but never read, which DecodeKeystrokes would
    // otherwise count as records.
    bytes.resize(got);
    return bytes;
}

Status WriteKeystrokes(const std::string& path, const std::vector<Keystroke>& keystrokes) {
    const std::string bytes = EncodeKeystrokes(keystrokes);
    return FileReplacer::Replace(path, [&bytes](OutputWriter& out) { out.Write(bytes); });
}

std::vector<Keystroke> MakeDefaultKeystrokes() {
    constexpr std::uint8_t S = kShiftKey, A = kAltKey, C = kCtrlKey;
    // No pair of key and modifiers occurs twice, the same rule SetShortcut keeps for later
    // changes. A command may occur several times: copy is on both Ctrl+Ins and Ctrl+C.
    std::vector<Keystroke> map = {
        {kUp, 0, 0, 0, ec::kUp},
        {kUp, S, 0, 0, ec::kSelUp},
        {kUp, C, 0, 0, ec::kScrollUp},
        {kDown, 0, 0, 0, ec::kDown},
        {kDown, S, 0, 0, ec::kSelDown},
        {kDown, C, 0, 0, ec::kScrollDown},
        {kLeft, 0, 0, 0, ec::kLeft},
        {kLeft, S, 0, 0, ec::kSelLeft},
        {kLeft, C, 0, 0, ec::kWordLeft},
        {kLeft, S | C, 0, 0, ec::kSelWordLeft},
        {kRight, 0, 0, 0, ec::kRight},
        {kRight, S, 0, 0, ec::kSelRight},
        {kRight, C, 0, 0, ec::kWordRight},
        {kRight, S | C, 0, 0, ec::kSelWordRight},
        {kPageDown, 0, 0, 0, ec::kPageDown},
        {kPageDown, S, 0, 0, ec::kSelPageDown},
        {kPageDown, C, 0, 0, ec::kPageBottom},
        {kPageDown, S | C, 0, 0, ec::kSelPageBottom},
        {kPageUp, 0, 0, 0, ec::kPageUp},
        {kPageUp, S, 0, 0, ec::kSelPageUp},
        {kPageUp, C, 0, 0, ec::kPageTop},
        {kPageUp, S | C, 0, 0, ec::kSelPageTop},
        {kHome, 0, 0, 0, ec::kLineStart},
        {kHome, S, 0, 0, ec::kSelLineStart},
        {kHome, C, 0, 0, ec::kEditorTop},
        {kHome, S | C, 0, 0, ec::kSelEditorTop},
        {kEnd, 0, 0, 0, ec::kLineEnd},
        {kEnd, S, 0, 0, ec::kSelLineEnd},
        {kEnd, C, 0, 0, ec::kEditorBottom},
        {kEnd, S | C, 0, 0, ec::kSelEditorBottom},
        {kInsert, 0, 0, 0, ec::kToggleMode},
        {kInsert, C, 0, 0, ec::kCopy},
        {kDelete, S, 0, 0, ec::kCut},
        {kInsert, S, 0, 0, ec::kPaste},
        {kDelete, 0, 0, 0, ec::kDeleteChar},
        {kBackspace, 0, 0, 0, ec::kDeleteLastChar},
        {kBackspace, S, 0, 0, ec::kDeleteLastChar},
        {kBackspace, C, 0, 0, ec::kDeleteLastWord},
        {kBackspace, A, 0, 0, ec::kUndo},
        {kBackspace, S | A, 0, 0, ec::kRedo},
        {kEnter, 0, 0, 0, ec::kLineBreak},
        {kEnter, S, 0, 0, ec::kLineBreak},
        {kTab, 0, 0, 0, ec::kTab},
        {kTab, S, 0, 0, ec::kShiftTab},
        {kF1, 0, 0, 0, ec::kContextHelp},
        {'A', C, 0, 0, ec::kSelectAll},
        {'C', C, 0, 0, ec::kCopy},
        {'V', C, 0, 0, ec::kPaste},
        {'X', C, 0, 0, ec::kCut},
        {'I', S | C, 0, 0, ec::kBlockIndent},
        {'U', S | C, 0, 0, ec::kBlockUnindent},
        {'M', C, 0, 0, ec::kLineBreak},
        {'N', C, 0, 0, ec::kInsertLine},
        {'T', C, 0, 0, ec::kDeleteWord},
        {'Y', C, 0, 0, ec::kDeleteLine},
        {'Y', S | C, 0, 0, ec::kDeleteEOL},
        {'Z', C, 0, 0, ec::kUndo},
        {'Z', S | C, 0, 0, ec::kRedo},
    };
    // Relies on the ten marker commands having consecutive codes: n = 3 binds Ctrl+3 to
    // kGotoMarker0 + 3, and the next loop binds Shift+Ctrl+3 to kSetMarker0 + 3.
    for (std::uint16_t n = 0; n < 10; ++n)
        map.push_back({static_cast<std::uint16_t>('0' + n), C, 0, 0,
                       static_cast<std::uint16_t>(ec::kGotoMarker0 + n)});
    for (std::uint16_t n = 0; n < 10; ++n)
        map.push_back({static_cast<std::uint16_t>('0' + n), S | C, 0, 0,
                       static_cast<std::uint16_t>(ec::kSetMarker0 + n)});
    map.push_back({'N', S | C, 0, 0, ec::kNormalSelect});
    map.push_back({'C', S | C, 0, 0, ec::kColumnSelect});
    map.push_back({'L', S | C, 0, 0, ec::kLineSelect});
    map.push_back({'B', S | C, 0, 0, ec::kMatchBracket});
    return map;
}

}  // namespace

std::string CommandIdentifier(std::uint16_t command) {
    for (const CommandName& c : kCommandNames)
        if (c.command == command)
            return std::string(c.identifier);
    // A command missing from the table keeps its number, so code 9999 without an entry reads
    // "ec9999", and CommandOfIdentifier can turn that back into the same code.
    return "ec" + std::to_string(command);
}

std::optional<std::uint16_t> CommandOfIdentifier(std::string_view identifier) {
    // Unlike key names, identifiers must match in case.
    for (const CommandName& c : kCommandNames)
        if (c.identifier == identifier)
            return c.command;
    if (!identifier.starts_with("ec"))
        return std::nullopt;
    const std::string_view digits = identifier.substr(2);
    // Only plain digits pass, so a sign or a blank after "ec" is refused before ParseDecimal sees
    // it.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::optional<std::int64_t> number = ParseDecimal(digits);
    // Codes are 16 bits wide: without this limit "ec65536" would wrap round to command 0.
    if (!number || *number > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(*number);
}

std::string ShortcutText(std::uint16_t key, std::uint8_t shift) {
    const std::string name = KeyNameOf(key);
    // Modifiers alone make no shortcut, so a key without a name gives an empty text even when
    // shift is set.
    if (name.empty())
        return {};
    std::string text;
    if (shift & kShiftKey)
        text += "Shift+";
    if (shift & kCtrlKey)
        text += "Ctrl+";
    if (shift & kAltKey)
        text += "Alt+";
    return text + name;
}

Shortcut ParseShortcut(std::string_view text) {
    constexpr std::pair<std::string_view, std::uint8_t> kModifiers[] = {
        {"Shift+", kShiftKey}, {"Ctrl+", kCtrlKey}, {"Control+", kCtrlKey}, {"Alt+", kAltKey}};
    std::uint8_t shift = 0;
    // Each pass strips the prefixes it meets, and passes repeat until one finds nothing, so the
    // order typed does not matter. "ctrl+shift+z" loses "ctrl+" in the first pass and "shift+" in
    // the second, leaving "z" with both bits set. A modifier given twice sets the same bit again.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : kModifiers) {
            // "Ctrl++" would name no key anyway; a lone "+" is never stripped to nothing.
            if (text.size() > prefix.size() && StartsIgnoringCase(text, prefix)) {
                shift |= bit;
                text.remove_prefix(prefix.size());
                found = true;
            }
        }
    }
    const std::uint16_t key = KeyOfName(text);
    // Modifiers already collected are dropped along with an unknown key.
    if (key == 0)
        return {};
    return {key, shift};
}

std::string KeystrokeDisplayText(const Keystroke& keystroke) {
    std::string text = CommandIdentifier(keystroke.Command) + " - ";
    const std::string first = ShortcutText(keystroke.Key, keystroke.Shift);
    text += first;
    // The blank is added even when there is no second key, so a copy command on Ctrl+C reads
    // "ecCopy - Ctrl+C " with a blank at the end. Without a first key, the second is not shown at
    // all.
    if (!first.empty())
        text += " " + ShortcutText(keystroke.Key2, keystroke.Shift2);
    return text;
}

bool IsEditMenuCommand(std::uint16_t command) {
    constexpr std::uint16_t kMirrored[] = {
        ec::kWordLeft,     ec::kWordRight,    ec::kLineStart,  ec::kLineEnd,    ec::kSelWordLeft,
        ec::kSelWordRight, ec::kSelLineStart, ec::kSelLineEnd, ec::kDeleteWord, ec::kDeleteLine};
    return std::find(std::begin(kMirrored), std::end(kMirrored), command) != std::end(kMirrored);
}

std::string EditMenuCaption(const Keystroke& keystroke) {
    // Cuts the command's name out of the display text: "ecWordLeft - Ctrl+Left " loses "ec", then
    // everything from the first hyphen on. That leaves "WordLeft" with its blank, and the shortcut
    // follows in brackets. An identifier containing a hyphen would be cut short here.
    std::string name = KeystrokeDisplayText(keystroke).substr(2);
    name = name.substr(0, name.find('-'));
    return name + " (" + ShortcutText(keystroke.Key, keystroke.Shift) + ")";
}

const std::vector<Keystroke>& DefaultKeystrokes() {
    // Built at the first call and kept until the program ends, so the reference stays valid;
    // ResetKeystrokes takes a copy that may then be edited.
    static const std::vector<Keystroke> map = MakeDefaultKeystrokes();
    return map;
}

std::string EncodeKeystrokes(const std::vector<Keystroke>& keystrokes) {
    std::string out;
    out.reserve(kCountBytes + keystrokes.size() * kRecordBytes);
    PutLittleEndian(out, static_cast<std::uint32_t>(keystrokes.size()), 4);
    // The order and widths of these fields must match the offsets in DecodeKeystrokes. One
    // keystroke makes 4 + 8 = 12 bytes.
    for (const Keystroke& k : keystrokes) {
        PutLittleEndian(out, k.Key, 2);
        PutLittleEndian(out, k.Shift, 1);
        PutLittleEndian(out, k.Key2, 2);
        PutLittleEndian(out, k.Shift2, 1);
        PutLittleEndian(out, k.Command, 2);
    }
    return out;
}

std::vector<Keystroke> DecodeKeystrokes(std::string_view bytes) {
    // Besides refusing a file too short for its count, this keeps the subtraction below from
    // wrapping, as sizes are unsigned.
    if (bytes.size() < kCountBytes)
        return {};
    // Read as a signed number, so a count of FF FF FF FF is -1 and yields an empty list rather
    // than some four thousand million records.
    const auto count = static_cast<std::int32_t>(LittleEndianAt(bytes, 0, 4));
    if (count <= 0)
        return {};
    // Counts whole records only. With 24 bytes, (24 - 4) / 8 is 2 and the last 4 bytes are
    // ignored; a stored count of 100 is then lowered to 2, so no record is read past the end.
    const std::size_t present = (bytes.size() - kCountBytes) / kRecordBytes;
    const std::size_t n = std::min({static_cast<std::size_t>(count), present, kMostKeystrokes});
    std::vector<Keystroke> keystrokes;
    keystrokes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kCountBytes + i * kRecordBytes;
        keystrokes.push_back({static_cast<std::uint16_t>(LittleEndianAt(bytes, at, 2)),
                              static_cast<std::uint8_t>(LittleEndianAt(bytes, at + 2, 1)),
                              static_cast<std::uint16_t>(LittleEndianAt(bytes, at + 3, 2)),
                              static_cast<std::uint8_t>(LittleEndianAt(bytes, at + 5, 1)),
                              static_cast<std::uint16_t>(LittleEndianAt(bytes, at + 6, 2))});
    }
    return keystrokes;
}

// Answers false when there is no file, which is not an error, and a failure when the file is there
// but cannot be read. In both cases the keystrokes in memory stay as they were.
Result<bool> KeystrokeMap::LoadKeystrokes(const std::string& path) {
    if (!FileExists(path))
        return false;
    Result<int> opened = OpenInputFile(path);
    if (!opened)
        return opened.failure();
    const int fd = opened.value();
    // Reads at most 4 + 65536 * 8 = 524292 bytes, however large the file is. The descriptor is
    // closed before the result is examined, so a failed read does not leak it.
    Result<std::string> bytes = ReadUpTo(fd, path, kCountBytes + kMostKeystrokes * kRecordBytes);
    ::close(fd);
    if (!bytes)
        return bytes.failure();
    // A file too short or with a count of zero still loads, and leaves the map empty.
    items_ = DecodeKeystrokes(bytes.value());
    return true;
}

Status KeystrokeMap::SaveKeystrokes(const std::string& path) const {
    // Saving only replaces a file that exists; creating one is left to ResetKeystrokes.
    if (!FileExists(path))
        return Failure{SystemErrorText(path, ENOENT)};
    return WriteKeystrokes(path, items_);
}

Status KeystrokeMap::ResetKeystrokes(const std::string& path, bool force) {
    // Without force an existing file is left alone and so is the list in memory, which then still
    // has to come from LoadKeystrokes.
    if (!force && FileExists(path))
        return Succeeded();
    // Set before writing, so the defaults are in effect for this run even if the file cannot be
    // written.
    items_ = DefaultKeystrokes();
    return WriteKeystrokes(path, items_);
}

// The index must be below the number of keystrokes. A refusal comes before any change, so the
// entry keeps its old shortcut.
Status KeystrokeMap::SetShortcut(std::size_t index, Shortcut shortcut) {
    // Key 0 removes the shortcut, and any number of entries may be without one, so the search for
    // duplicates is skipped.
    if (shortcut.key != 0) {
        // The entry itself is passed over, so giving it the shortcut it already has succeeds. Only
        // the first key and its modifiers are compared; Key2 and Shift2 play no part.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (i != index && items_[i].Key == shortcut.key && items_[i].Shift == shortcut.shift)
                return Failure{kShortcutExistsText};
    }
    items_[index].Key = shortcut.key;
    // Modifiers without a key mean nothing, so they are cleared with it.
    items_[index].Shift = shortcut.key != 0 ? shortcut.shift : 0;
    return Succeeded();
}

std::vector<std::string> KeystrokeMap::ActionNames() const {
    std::vector<std::string> names;
    names.reserve(items_.size());
    // One name per entry in the order of the list, repeats included, so a name's position is also
    // the index SetShortcut takes.
    for (const Keystroke& k : items_)
        names.push_back(CommandIdentifier(k.Command).substr(2));
    return names;
}

}  // namespace quodex
