/*
 * Tests the table of keyboard shortcuts: its binary file, the text forms of its shortcuts and
 * commands, and changes to single entries. The file is a 32-bit record count followed by 8-byte
 * records. Loading takes no more records than are really there, and a missing file is replaced by
 * the default map when the options are built. Shortcut text is checked in both directions, as it
 * is shown and as a user may type it. A change that would give two entries the same shortcut is
 * refused and leaves the map as it was.
 */
#include "options/keystroke_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "options/options_holder.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

constexpr std::uint16_t kVkLeft = 0x25, kVkUp = 0x26;

// A file of count followed by the given records, 8 bytes each.
std::string KeystrokeFile(std::int32_t count, const std::vector<Keystroke>& records) {
    std::string bytes = EncodeKeystrokes(records);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return bytes;
}

// Counts from 1, so the records hold Ctrl+B, Ctrl+C and so on with the commands after
// kGotoMarker0. Each record is different, which lets a test see which ones were loaded.
std::vector<Keystroke> Records(int n) {
    std::vector<Keystroke> records;
    for (int i = 1; i <= n; ++i)
        records.push_back({static_cast<std::uint16_t>('A' + i), kCtrlKey, 0, 0,
                           static_cast<std::uint16_t>(ec::kGotoMarker0 + i)});
    return records;
}

// Answers the number of items when no entry has the command, so the result may be used as an index
// only for commands known to be in the map.
std::size_t IndexOf(const KeystrokeMap& map, std::uint16_t command) {
    const auto& items = map.Items();
    return static_cast<std::size_t>(
        std::find_if(items.begin(), items.end(),
                     [command](const Keystroke& k) { return k.Command == command; }) -
        items.begin());
}

class KeystrokeFileTest : public ::testing::Test {
  protected:
    std::string Path() const { return home.Path() + "qxkeys.qks"; }
    testing::ScopedProgramHome home;
};

TEST_F(KeystrokeFileTest, AMissingFileIsWrittenWithTheDefaultMapAtStart) {
    Tfopts options(home.Path());
    ASSERT_TRUE(FileExists(Path()));
    const std::string bytes = ReadFile(Path());
    // 82 records of 8 bytes and the count make 660 bytes, so the last record starts at 4 + 81 * 8
    // = 652.
    ASSERT_EQ(bytes.size(), 4u + 82u * 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x52\x00\x00\x00", 4));
    // ecUp on Up: key, shift, second key, second shift, command.
    EXPECT_EQ(bytes.substr(4, 8), std::string("\x26\x00\x00\x00\x00\x00\x03\x00", 8));
    // The last one, ecMatchBracket on Shift+Ctrl+B.
    EXPECT_EQ(bytes.substr(652, 8), std::string("\x42\x00\x05\x00\x00\x00\xFA\x00", 8));
    EXPECT_EQ(options.Keystrokes().Items(), DefaultKeystrokes());
    EXPECT_EQ(options.KeystrokeActions().front(), "Up");
    EXPECT_EQ(options.KeystrokeActions().size(), 82u);
}

TEST_F(KeystrokeFileTest, AnExistingFileIsLoadedAndKept) {
    const std::string saved = KeystrokeFile(2, Records(2));
    WriteFile(Path(), saved);
    Tfopts options(home.Path());
    EXPECT_EQ(options.Keystrokes().Items(), Records(2));
    // The action names are the command identifiers without their ec prefix.
    EXPECT_EQ(options.KeystrokeActions(), (std::vector<std::string>{"GotoMarker1", "GotoMarker2"}));
    EXPECT_EQ(ReadFile(Path()), saved);
}

// One damaged or odd file: the count it claims, the bytes that follow, and how many records
// loading should give. The name becomes part of the test's name.
struct CountCase {
    const char* name;
    std::int32_t count;
    std::string tail;  // bytes after the count
    std::size_t loaded;
};

class KeystrokeCountTest : public KeystrokeFileTest,
                           public ::testing::WithParamInterface<CountCase> {};

// The count is never trusted beyond the whole records present.
TEST_P(KeystrokeCountTest, LoadsTheCountedRecordsThatArePresent) {
    const CountCase& c = GetParam();
    WriteFile(Path(), KeystrokeFile(c.count, {}) + c.tail);
    KeystrokeMap map;
    // Fills the map with the defaults first, through another file. Loading then has to replace
    // what the map held: appended records would show up, and so would defaults left over when
    // nothing is loaded.
    ASSERT_TRUE(map.ResetKeystrokes(home.Path() + "other.qks", true));
    const Result<bool> loaded = map.LoadKeystrokes(Path());
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.value());
    const std::vector<Keystroke> all = Records(5);
    EXPECT_EQ(map.Items(), std::vector<Keystroke>(all.begin(), all.begin() + c.loaded));
}

// substr(4) removes the true count so that the case can claim its own. The cut tail of 21 bytes
// has two whole records and 5 bytes of a third, so 2 are loaded though 5 are claimed. A negative
// count loads nothing, even with records present.
INSTANTIATE_TEST_SUITE_P(
    Counts, KeystrokeCountTest,
    ::testing::Values(CountCase{"fewer_than_present", 3, EncodeKeystrokes(Records(5)).substr(4), 3},
                      CountCase{"cut_mid_record", 5, EncodeKeystrokes(Records(3)).substr(4, 21), 2},
                      CountCase{"huge", 0x7FFFFFFF, EncodeKeystrokes(Records(4)).substr(4), 4},
                      CountCase{"negative", -1, EncodeKeystrokes(Records(2)).substr(4), 0},
                      CountCase{"none", 0, "", 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeystrokeFileTest, AFileShorterThanItsCountReadsNothing) {
    // Only half of the count is there. The file still counts as loaded, with an empty map, and is
    // not treated as missing.
    WriteFile(Path(), std::string("\x01\x00", 2));
    KeystrokeMap map;
    ASSERT_TRUE(map.LoadKeystrokes(Path()).value());
    EXPECT_TRUE(map.Items().empty());
}

TEST_F(KeystrokeFileTest, LoadSaveAndResetFollowTheFile) {
    KeystrokeMap map;
    // A missing file is not an error here: the result is good and holds false.
    EXPECT_FALSE(map.LoadKeystrokes(Path()).value());
    EXPECT_TRUE(map.Items().empty());
    // Saving does not create a file, it only replaces one. A new file has to come from
    // ResetKeystrokes.
    const Status refused = map.SaveKeystrokes(Path());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), Path() + ": No such file or directory");
    EXPECT_FALSE(FileExists(Path()));

    ASSERT_TRUE(map.ResetKeystrokes(Path(), false));
    EXPECT_EQ(map.Items(), DefaultKeystrokes());
    map.SetCommand(0, ec::kDown);
    ASSERT_TRUE(map.SaveKeystrokes(Path()));
    ASSERT_TRUE(map.ResetKeystrokes(Path(), false));  // the file exists: nothing happens
    // The changed command survives, so the call above neither reloaded the defaults nor touched
    // the map.
    EXPECT_EQ(map[0].Command, ec::kDown);
    KeystrokeMap reread;
    ASSERT_TRUE(reread.LoadKeystrokes(Path()).value());
    EXPECT_EQ(reread.Items(), map.Items());

    // With true the defaults replace both the map and the existing file.
    ASSERT_TRUE(map.ResetKeystrokes(Path(), true));
    EXPECT_EQ(map.Items(), DefaultKeystrokes());
    EXPECT_EQ(ReadFile(Path()), EncodeKeystrokes(DefaultKeystrokes()));
}

struct ShortcutCase {
    std::uint16_t key;
    std::uint8_t shift;
    const char* text;
};

class ShortcutTextTest : public ::testing::TestWithParam<ShortcutCase> {};

// Goes both ways, so a text that is shown to the user is certain to be read back as the same key
// and shift state.
TEST_P(ShortcutTextTest, NamesTheKeyAndReadsItBack) {
    const ShortcutCase& c = GetParam();
    EXPECT_EQ(ShortcutText(c.key, c.shift), c.text);
    const Shortcut parsed = ParseShortcut(c.text);
    EXPECT_EQ(parsed.key, c.key);
    EXPECT_EQ(parsed.shift, c.shift);
}

// Shift is named before Ctrl and Alt whatever the bits are. Alt+Num + and Ctrl+- are the hard ones
// to read back, as their key names contain or follow the plus sign that also separates the parts.
// No key at all gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTextTest,
    ::testing::Values(ShortcutCase{kVkLeft, kCtrlKey, "Ctrl+Left"},
                      ShortcutCase{0x24, kShiftKey | kCtrlKey, "Shift+Ctrl+Home"},
                      ShortcutCase{0x08, kShiftKey | kAltKey, "Shift+Alt+Backspace"},
                      ShortcutCase{'0', kShiftKey | kCtrlKey, "Shift+Ctrl+0"},
                      ShortcutCase{0x22, 0, "PgDn"}, ShortcutCase{0x70, 0, "F1"},
                      ShortcutCase{0x6B, kAltKey, "Alt+Num +"},
                      ShortcutCase{0xBD, kCtrlKey, "Ctrl+-"}, ShortcutCase{0, 0, ""}));

TEST(ShortcutText, TypedTextIsReadAsTheUserMeantIt) {
    // Case and the order of the modifiers do not matter, and Control and Return are accepted
    // beside the shown names. When the key is unknown or absent, the modifiers are dropped as
    // well, so no shortcut consisting of Ctrl alone can result.
    const std::pair<const char*, Shortcut> cases[] = {
        {"ctrl+left", {kVkLeft, kCtrlKey}},
        {"Control+Shift+k", {'K', kShiftKey | kCtrlKey}},
        {"Alt+Return", {0x0D, kAltKey}},
        {"Ctrl+Nowhere", {0, 0}},
        {"Ctrl+", {0, 0}},
        {"", {0, 0}},
    };
    for (const auto& [text, expected] : cases) {
        const Shortcut parsed = ParseShortcut(text);
        EXPECT_EQ(parsed.key, expected.key) << text;
        EXPECT_EQ(parsed.shift, expected.shift) << text;
    }
}

TEST(KeystrokeText, ShowsTheCommandAndItsShortcuts) {
    // The trailing space belongs between the two shortcuts and stays when the second is empty.
    EXPECT_EQ(KeystrokeDisplayText(DefaultKeystrokes()[0]), "ecUp - Up ");
    EXPECT_EQ(KeystrokeDisplayText({kVkUp, kCtrlKey, 'K', 0, ec::kSelEditorTop}),
              "ecSelEditorTop - Ctrl+Up K");
    // Without a first key the second is not shown, even though K is set. A command that has no
    // name is written as ec and its number, which the next line reads back.
    EXPECT_EQ(KeystrokeDisplayText({0, 0, 'K', 0, 1234}), "ec1234 - ");
    EXPECT_EQ(CommandOfIdentifier("ec1234"), 1234);
    EXPECT_EQ(CommandOfIdentifier("ecWordLeft"), ec::kWordLeft);
    // Text with the prefix but no known command gives no value, and so does a known name without
    // the prefix.
    EXPECT_EQ(CommandOfIdentifier("ecSelect Action"), std::nullopt);
    EXPECT_EQ(CommandOfIdentifier("WordLeft"), std::nullopt);
}

TEST(KeystrokeText, TheDefaultMapGivesTenEditMenuEntries) {
    std::vector<std::string> captions;
    // Walks the map in its own order, so the expected captions also fix the order of the menu
    // entries. Two spaces separate the name from its shortcut.
    for (const Keystroke& k : DefaultKeystrokes())
        if (IsEditMenuCommand(k.Command))
            captions.push_back(EditMenuCaption(k));
    EXPECT_EQ(captions,
              (std::vector<std::string>{
                  "WordLeft  (Ctrl+Left)", "SelWordLeft  (Shift+Ctrl+Left)",
                  "WordRight  (Ctrl+Right)", "SelWordRight  (Shift+Ctrl+Right)",
                  "LineStart  (Home)", "SelLineStart  (Shift+Home)", "LineEnd  (End)",
                  "SelLineEnd  (Shift+End)", "DeleteWord  (Ctrl+T)", "DeleteLine  (Ctrl+Y)"}));
}

TEST_F(KeystrokeFileTest, AShortcutHeldByAnotherKeystrokeIsRefused) {
    KeystrokeMap map;
    ASSERT_TRUE(map.ResetKeystrokes(Path(), true));
    const std::size_t wordLeft = IndexOf(map, ec::kWordLeft);
    const std::size_t wordRight = IndexOf(map, ec::kWordRight);
    const Status refused = map.SetShortcut(wordRight, ParseShortcut("Ctrl+Left"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Shortcut already exists");
    // The whole map is compared, so a refused change may not have altered any entry.
    EXPECT_EQ(map.Items(), DefaultKeystrokes());

    // An entry is not compared with itself, so setting the shortcut it already has succeeds.
    EXPECT_TRUE(map.SetShortcut(wordLeft, ParseShortcut("Ctrl+Left")));  // its own
    EXPECT_TRUE(map.SetShortcut(wordRight, ParseShortcut("Alt+Right")));
    EXPECT_EQ(ShortcutText(map[wordRight].Key, map[wordRight].Shift), "Alt+Right");
    // A text that names no key leaves the keystroke without one; that is never a duplicate.
    EXPECT_TRUE(map.SetShortcut(wordRight, ParseShortcut("nothing")));
    // The second entry now has no key either. Two entries with key 0 may stand side by side, and
    // the change is accepted.
    EXPECT_TRUE(map.SetShortcut(wordLeft, ParseShortcut("nothing")));
    EXPECT_EQ(map[wordLeft].Key, 0);
    EXPECT_EQ(map[wordLeft].Shift, 0);
}

}  // namespace
}  // namespace quodex
