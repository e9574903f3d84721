/*
 * Drives Tfopts against a real config.ini in the fixture's home folder and checks both directions:
 * how stored text becomes settings, and what a save puts on disk. Constructing Tfopts loads the
 * file, so a test that wants its own contents loaded writes them first. Getters then answer from
 * the object returned by Controls(), which a test may change directly, while the ReadSetting and
 * WriteSetting calls work on the file at the moment they are called. Results are compared with the
 * bytes of the file, with an IniFile, or with a second Tfopts built on the same home.
 */
#include "options/options_holder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "file_size_limit.h"
#include "options/ini_file.h"
#include "temp_dir.h"
#include "without_file_override.h"

namespace quodex {
namespace {

namespace fs = std::filesystem;
using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

class OptionsTest : public ::testing::Test {
  protected:
    // Path() is joined without a separator here and elsewhere, so it has to end with one.
    std::string Config() const { return home.Path() + "config.ini"; }
    // A file of exactly size bytes, sparse so that sizes beyond 4 GiB cost no disk.
    std::string SizedFile(std::uintmax_t size) {
        // The size is part of the name, so limits tested side by side in one test, such as 7000000
        // and 7000001, get separate files.
        std::string path = home.Path() + "sized-" + std::to_string(size);
        // resize_file fails on a path that does not exist, so an empty file has to be there first.
        WriteFile(path, "");
        fs::resize_file(path, size);
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so the home exists before the body
    // runs and outlives the Tfopts objects local to it.
    testing::ScopedProgramHome home;
};

// The size limit is inclusive: 7000000 bytes still open as small, one byte more does not. The
// comparison with a fresh OptionControls covers the fields that have no getter checked here.
TEST_F(OptionsTest, WithoutAFileEverySettingHasItsDefault) {
    Tfopts options(home.Path());
    EXPECT_EQ(options.DefaultLineFetch(), 50000);
    EXPECT_EQ(options.BackBufferCount(), 10);
    EXPECT_TRUE(options.OpenAsSmall(SizedFile(7000000)));
    EXPECT_FALSE(options.OpenAsSmall(SizedFile(7000001)));
    EXPECT_TRUE(options.EditSmallFiles());
    EXPECT_FALSE(options.CRtoCRLF());
    EXPECT_FALSE(options.StartMaximized());
    EXPECT_TRUE(options.PromptForReplacementTags());
    EXPECT_EQ(options.RepositoryDirectory(), "");
    EXPECT_EQ(options.HelpEntryCount(), 0);
    EXPECT_EQ(options.Controls(), OptionControls{});
    EXPECT_FALSE(FileExists(Config()));  // reading never creates the file
}

// One row sets a single key; the column for the other setting then holds that setting's default,
// 50000 or 10. Unusable text has its own fallback, which differs from the default: edtDefLines=abc
// gives 1000, while leaving the key out gives 50000.
struct FallbackCase {
    std::string key;
    std::string text;
    int lineFetch;
    int backBuffers;

    // GoogleTest finds this through argument-dependent lookup and uses it to name the failing row
    // instead of dumping the raw bytes of the struct.
    friend void PrintTo(const FallbackCase& c, std::ostream* out) {
        *out << c.key << "=\"" << c.text << "\"";
    }
};

// A class of its own keeps the parameter away from the TEST_F tests, which use OptionsTest without
// one, and still shares home and Config().
class OptionsFallbackTest : public OptionsTest,
                            public ::testing::WithParamInterface<FallbackCase> {};

// A failed conversion must not touch the stored text: with edtDefLines=abc the getter answers
// 1000, yet the save still leaves abc in the file, not 1000.
TEST_P(OptionsFallbackTest, TextThatIsNotANumberFallsBackWhenUsedAndIsSavedAsTyped) {
    const auto& c = GetParam();
    WriteFile(Config(), "[Settings]\r\n" + c.key + "=" + c.text + "\r\n");
    Tfopts options(home.Path());
    EXPECT_EQ(options.DefaultLineFetch(), c.lineFetch);
    EXPECT_EQ(options.BackBufferCount(), c.backBuffers);

    ASSERT_TRUE(options.SaveSettings());
    // The line breaks at both ends make this match a whole line, so "250 " must keep its trailing
    // blank and an empty value must stay empty.
    EXPECT_NE(ReadFile(Config()).find("\r\n" + c.key + "=" + c.text + "\r\n"), std::string::npos);
}

// Zero is treated differently by the two keys: as a line count it falls back to 1000, as a buffer
// count it is accepted, and only -1 falls back to 5. The trailing blank in "250 " does not spoil
// the number.
INSTANTIATE_TEST_SUITE_P(Keys, OptionsFallbackTest,
                         ::testing::Values(FallbackCase{"edtDefLines", "abc", 1000, 10},
                                           FallbackCase{"edtDefLines", "", 1000, 10},
                                           FallbackCase{"edtDefLines", "0", 1000, 10},
                                           FallbackCase{"edtDefLines", "250 ", 250, 10},
                                           FallbackCase{"edtBackBufs", "ten", 50000, 5},
                                           FallbackCase{"edtBackBufs", "0", 50000, 0},
                                           FallbackCase{"edtBackBufs", "-1", 50000, 5}));

// A key that is present but empty is not the same as a missing one: here the limit becomes
// 2000000, while without the key it is 7000000. The bound is inclusive in both cases.
TEST_F(OptionsTest, EmptySmallFileLimitMeansTwoMillionBytes) {
    WriteFile(Config(), "[Settings]\r\nedtSmallFileLim=\r\n");
    Tfopts options(home.Path());
    EXPECT_TRUE(options.OpenAsSmall(SizedFile(2000000)));
    EXPECT_FALSE(options.OpenAsSmall(SizedFile(2000001)));
}

// For these files the switch decides, not the size limit: 0 bytes is far below 7000000, yet with
// cbDefSmall off the answer is false.
TEST_F(OptionsTest, EmptyOrMissingFilesFollowTheSmallByDefaultSwitch) {
    const std::string empty = SizedFile(0);
    const std::string missing = home.Path() + "no-such-file";
    for (bool small : {true, false}) {
        Tfopts options(home.Path());
        // Controls() gives access to the live settings, so the change counts for the next getter
        // without a save or a reload.
        options.Controls().cbDefSmall = small;
        EXPECT_EQ(options.OpenAsSmall(empty), small);
        EXPECT_EQ(options.OpenAsSmall(missing), small);
    }
}

TEST_F(OptionsTest, SizesBeyondFourGibibytesCompareInFull) {
    Tfopts options(home.Path());
    // 2^32 + 1 bytes: cut to 32 bits this would read as a one-byte file.
    EXPECT_FALSE(options.OpenAsSmall(SizedFile((std::uintmax_t{1} << 32) + 1)));
    // The limit itself needs more than 32 bits too: cut down, 5000000000 would become 705032704
    // and the file of exactly that limit would no longer open as small.
    options.Controls().edtSmallFileLim = "5000000000";
    EXPECT_TRUE(options.OpenAsSmall(SizedFile(5000000000)));
    EXPECT_FALSE(options.OpenAsSmall(SizedFile(5000000001)));
}

// The extension is what follows the last dot of the last path component: archive.tar.txt wraps,
// while the dot in the folder name of /data.txt/README does not count.
TEST_F(OptionsTest, AutoWordWrapMatchesTheExtensionCaseSensitively) {
    Tfopts options(home.Path());
    const std::pair<const char*, bool> cases[] = {
        {"/data/notes.txt", true},   {"/data/notes.TXT", false}, {"/data/README", false},
        {"/data.txt/README", false}, {"server.log", false},      {"archive.tar.txt", true},
    };
    for (const auto& [name, wraps] : cases)
        EXPECT_EQ(options.AutoWordWrap(name), wraps) << name;
    // server.log was turned down under the default list just above, so a true answer now has to
    // come from the changed pattern.
    options.Controls().edtwordwrapext = "*.log";
    EXPECT_TRUE(options.AutoWordWrap("server.log"));
}

// The separator is added only where it is missing. An empty setting stays empty, since a lone "/"
// would name the root directory.
TEST_F(OptionsTest, RepositoryDirectoryEndsWithTheSeparator) {
    Tfopts options(home.Path());
    for (auto [typed, answer] :
         {std::pair{"/code", "/code/"}, std::pair{"/code/", "/code/"}, std::pair{"", ""}}) {
        options.Controls().edtRepositdir = typed;
        EXPECT_EQ(options.RepositoryDirectory(), answer);
    }
}

TEST_F(OptionsTest, EveryControlSurvivesASaveAndALoad) {
    OptionControls changed;
    changed.edtSmallFileLim = "123";
    changed.cbDefSmall = false;
    changed.cbCRtoCRLF = true;
    changed.edtDefLines = "not a number";
    changed.cbMax = true;
    // The blank after the last semicolon belongs to the value, so reading the file back must not
    // trim it.
    changed.edtwordwrapext = "*.md; *.txt; ";
    changed.fdEditor = {12, "DejaVu Sans Mono", true, false, true, false, 0x00ff8000};
    changed.fdGutter.strikeout = true;
    changed.highlighters[2].filter = "Web (*.htm)|*.htm";
    // Both rows share a name on purpose: the list has to keep duplicates and their order, which
    // storage keyed by name would lose.
    changed.lveHelp = {{"Qt", "https://doc.qt.io"}, {"Qt", "/usr/share/doc/qt.html"}};
    {
        // This object is gone before the second one is built, so equal controls can only have
        // travelled through the file.
        Tfopts options(home.Path());
        options.Controls() = changed;
        ASSERT_TRUE(options.SaveSettings());
    }
    Tfopts reloaded(home.Path());
    EXPECT_EQ(reloaded.Controls(), changed);
    EXPECT_EQ(reloaded.HelpEntryCount(), 2);
    EXPECT_EQ(reloaded.HelpEntryTarget(1), "/usr/share/doc/qt.html");
    // An index past the two rows yields an empty row rather than an error.
    EXPECT_EQ(reloaded.HelpEntry(5), NameValueRow{});
}

TEST_F(OptionsTest, SavingWithoutAFileWritesEveryKey) {
    Tfopts options(home.Path());
    ASSERT_TRUE(options.SaveSettings());
    IniFile file(Config());
    // The member pointer type held in control.field tells how a control is stored: a font spreads
    // over seven suffixed keys, a list gets a section of its own with a Count, and the rest use
    // one key under their own name. A control of a new kind would land in the last branch.
    for (const auto& control : PersistedControls()) {
        if (std::holds_alternative<FontSetting OptionControls::*>(control.field)) {
            for (auto suffix : {"_size", "_name", "_style_bold", "_style_italic",
                                "_style_underline", "_style_strikeout", "_color"}) {
                EXPECT_TRUE(file.Read("Settings", std::string(control.name) + suffix))
                    << control.name << suffix;
            }
        } else if (std::holds_alternative<std::vector<NameValueRow> OptionControls::*>(
                       control.field)) {
            EXPECT_EQ(file.Read(ListSection(control.name), "Count"), "0");
        } else {
            EXPECT_TRUE(file.Read("Settings", control.name)) << control.name;
        }
    }
    // Colours are stored as signed 32-bit decimals, so the bit pattern 0x80000008 appears as
    // -2147483640.
    EXPECT_EQ(file.Read("Settings", "fdEditor_color"), "-2147483640");
    EXPECT_EQ(file.Read("Settings", "fdGutter_name"), "MS Sans Serif");
    EXPECT_EQ(file.Read("Settings", "SynJScriptCustom_DefaultFilter"),
              "Javascript Files (*.js)|*.js");
}

TEST_F(OptionsTest, ShorterHelpListLeavesOldRowsInTheFileUnloaded) {
    Tfopts options(home.Path());
    options.Controls().lveHelp = {{"A", "/a.chm"}, {"B", "http://b"}, {"C", "/c.hlp"}};
    ASSERT_TRUE(options.SaveSettings());
    IniFile file(Config());
    EXPECT_EQ(file.Read("SettingslveHelp", "Count"), "3");
    EXPECT_EQ(file.Read("SettingslveHelp", "Name2"), "C");
    EXPECT_EQ(file.Read("SettingslveHelp", "Value2"), "/c.hlp");

    // Removing A moves B and C to rows 0 and 1. The save rewrites those rows and sets Count to 2,
    // but Name2=C from the first save stays in the file; loading must stop at Count, or C would
    // appear twice.
    options.Controls().lveHelp.erase(options.Controls().lveHelp.begin());
    ASSERT_TRUE(options.SaveSettings());
    // The IniFile was built before this second save, so the check also relies on Read looking at
    // the current file.
    EXPECT_EQ(file.Read("SettingslveHelp", "Count"), "2");
    EXPECT_EQ(file.Read("SettingslveHelp", "Name2"), "C");

    Tfopts reloaded(home.Path());
    ASSERT_EQ(reloaded.HelpEntryCount(), 2);
    EXPECT_EQ(reloaded.HelpEntry(0), (NameValueRow{"B", "http://b"}));
    EXPECT_EQ(reloaded.HelpEntry(1), (NameValueRow{"C", "/c.hlp"}));
}

// Section and key names match without regard to case, and 7 counts as true. Values that cannot be
// used, such as the size "big" or an empty filter, leave the design value in place.
TEST_F(OptionsTest, LoadingTakesWhatTheFileAddsToTheDesignValues) {
    WriteFile(Config(),
              "[settings]\r\n"
              "CBMAX=7\r\n"
              "fdEditor_style_italic=1\r\n"
              "fdEditor_size=big\r\n"
              "HTML_DefaultFilter=\r\n"
              "XML_DefaultFilter=Xml (*.xml)|*.xml\r\n"
              "[SettingslveHelp]\r\n"
              "Count=3\r\nName0=\r\nValue0=/dropped\r\nName1=Kept\r\nValue1=/kept\r\n");
    Tfopts options(home.Path());
    EXPECT_TRUE(options.StartMaximized());
    EXPECT_TRUE(options.Controls().fdEditor.italic);
    EXPECT_EQ(options.Controls().fdEditor.size, 10);
    EXPECT_EQ(options.Controls().highlighters[2].filter, OptionControls{}.highlighters[2].filter);
    EXPECT_EQ(options.Controls().highlighters[9].filter, "Xml (*.xml)|*.xml");
    // Row 0 is dropped for its empty name, so Kept from row 1 becomes entry 0.
    ASSERT_EQ(options.HelpEntryCount(), 1);  // rows without a name are not loaded
    EXPECT_EQ(options.HelpEntry(0).name, "Kept");
}

TEST_F(OptionsTest, AUsersUnknownKeysSurviveASave) {
    const std::string handWritten =
        "; my notes\r\n"
        "[Settings]\r\n"
        "MyOwnKey=keep me\r\n"
        "edtDefLines=2000\r\n"
        "[Mine]\r\n"
        "a=1\r\n";
    WriteFile(Config(), handWritten);
    Tfopts options(home.Path());
    options.Controls().edtDefLines = "3000";
    ASSERT_TRUE(options.SaveSettings());

    const std::string saved = ReadFile(Config());
    // rfind with position 0 tests for a prefix. It shows that edtDefLines is replaced on its own
    // line and that keys new to the file come after the existing ones.
    EXPECT_EQ(
        saved.rfind("; my notes\r\n[Settings]\r\nMyOwnKey=keep me\r\nedtDefLines=3000\r\n", 0), 0u);
    EXPECT_NE(saved.find("[Mine]\r\na=1\r\n"), std::string::npos);
    EXPECT_EQ(IniFile(Config()).Read("Mine", "a"), "1");
}

TEST_F(OptionsTest, RefusedSaveStopsWithTheMessageAndKeepsWhatWasWritten) {
    const std::string original = "[Settings]\r\nUserKey=1\r\n";
    WriteFile(Config(), original);
    Tfopts options(home.Path());
    options.Controls().edtDefLines = "1234";
    // Declared outside the block so that the outcome is still there once the size limit has been
    // lifted.
    Status saved = Succeeded();
    {
        // The original is 23 bytes, so the file may grow to 423: enough for some of the keys but
        // not for the whole set, which makes the save fail midway.
        testing::ScopedFileSizeLimit limit(original.size() + 400);
        saved = options.SaveSettings();
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Unable to write to " + Config());

    // The file is whole: what it held, plus the keys written before the refused one.
    const std::string now = ReadFile(Config());
    EXPECT_EQ(now.rfind(original, 0), 0u);
    EXPECT_GT(now.size(), original.size());
    EXPECT_LE(now.size(), original.size() + 400);
    // Ending on a line break shows that the refused key left no partial line behind.
    EXPECT_EQ(now.substr(now.size() - 2), "\r\n");
    IniFile file(Config());
    // Keys are written one after another; this one comes before the refusal and edtDefLines after
    // it. Changing the write order or the 400 bytes can move that point.
    EXPECT_TRUE(file.Read("Settings", "JScript_DefaultFilter"));
    EXPECT_FALSE(file.Read("Settings", "edtDefLines"));
    // No temporary file left behind: config.ini and the keystroke map are all there is.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Path()), fs::directory_iterator()), 2);
}

TEST_F(OptionsTest, ReadOnlyConfigIsRefusedWithoutLosingIt) {
    // Root writes any file unless it gives up that power for the test.
    testing::WithoutFileOverride asAnyUser;
    // If root keeps its power, the write below would succeed and the test would fail for no fault
    // of Tfopts, hence the skip.
    if (geteuid() == 0 && !asAnyUser.Active()) {
        GTEST_SKIP() << "root may write any file, so file permissions cannot refuse the write; "
                        "RefusedSaveStopsWithTheMessageAndKeepsWhatWasWritten covers refusal";
    }
    const std::string original = "[Settings]\r\nedtDefLines=2000\r\n";
    WriteFile(Config(), original);
    // This replaces the whole mode, leaving the owner able to read, so loading still works and
    // only the write is refused.
    fs::permissions(Config(), fs::perms::owner_read);
    Tfopts options(home.Path());
    auto written = options.WriteSetting("Settings", "edtDefLines", "3000");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Unable to write to " + Config());
    EXPECT_EQ(ReadFile(Config()), original);
}

TEST_F(OptionsTest, RawAccessReadsAndWritesTheFile) {
    Tfopts options(home.Path());
    EXPECT_EQ(options.ReadSettingInt("fQXEdit", "width", 735), 735);
    ASSERT_TRUE(options.WriteSettingInt("fQXEdit", "width", 1024));
    ASSERT_TRUE(options.WriteSettingBool("fQXEdit", "pRuler", true));
    ASSERT_TRUE(options.WriteSetting("HighlighterFiles", ".log", "INI"));
    // The exact bytes fix the layout: keys in the order written, true stored as 1, and a blank
    // line before a section that is added later.
    EXPECT_EQ(ReadFile(Config()),
              "[fQXEdit]\r\nwidth=1024\r\npRuler=1\r\n\r\n[HighlighterFiles]\r\n.log=INI\r\n");

    // The file is replaced behind the existing object, so the reads below must see the new
    // contents. -1 counts as true, and a section that has vanished gives the caller's fallback.
    WriteFile(Config(), "[fQXEdit]\r\nwidth=4294967296\r\npRuler=-1\r\n");
    EXPECT_EQ(options.ReadSettingInt("FQXEDIT", "WIDTH", 735), 735);  // beyond 32 bits
    EXPECT_TRUE(options.ReadSettingBool("fQXEdit", "pRuler", false));
    EXPECT_EQ(options.ReadSetting("HighlighterFiles", ".log", "none"), "none");
}

TEST_F(OptionsTest, HighlighterDirectoryDefaultsToTheProgramFolderAndIsWrittenBack) {
    Tfopts options(home.Path());
    // This getter also writes: with no entry it stores the default folder in config.ini, as the
    // raw read below confirms, so it returns a Result that can fail.
    auto folder = options.HighlighterDirectory();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder.value(), home.Path() + "Highlighters");
    EXPECT_EQ(options.ReadSetting("Highlighters", "Directory", ""), home.Path() + "Highlighters");

    // Once an entry exists it wins over the program folder, and it comes back as written.
    ASSERT_TRUE(options.WriteSetting("Highlighters", "Directory", "/opt/hgl"));
    EXPECT_EQ(options.HighlighterDirectory().value(), "/opt/hgl");
}

}  // namespace
}  // namespace quodex
