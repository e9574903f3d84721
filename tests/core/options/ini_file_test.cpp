/*
 * Exercises reading and writing of settings in an ini file that users may also edit by hand. Each
 * call works from the file as it is on disk, so edits made between two calls are seen by the next.
 * Reads fall back to a default when a key is missing or the file cannot be read. Writes change or
 * add one line and keep the rest of the text, and they refuse to go on when the old contents
 * cannot be read.
 */
#include "options/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "without_file_override.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

class IniFileTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    // Members are initialised in the order they are declared: the folder has to exist before the
    // path is formed, and the path before the IniFile takes it.
    std::string path = dir / "config.ini";
    IniFile ini{path};
};

TEST_F(IniFileTest, NamesCompareWithoutCaseAndTheFirstOccurrenceCounts) {
    WriteFile(path,
              "orphan=before any section\n"
              "[Settings]\r\n"
              "; edtDefLines=comment\r\n"
              "  EdtDefLines = 123  \r\n"
              "edtdeflines=456\r\n"
              "empty=\r\n"
              "[settings]\n"
              "later=ignored\n"
              "[Other]\n"
              "key=a=b\n");
    // Spaces before the name and after the equals sign are dropped, but those at the end of the
    // value stay. The commented line does not count, and the later 456 loses to the first match.
    EXPECT_EQ(ini.Read("SETTINGS", "edtDEFlines"), "123  ");
    EXPECT_EQ(ini.ReadInteger("settings", "edtDefLines", 0), 123);
    EXPECT_EQ(ini.Read("Settings", "empty"), "");
    // Only the first section of a name is searched, so a key in a second one is as good as
    // missing. An empty value, in contrast, is found and is not nullopt.
    EXPECT_EQ(ini.Read("Settings", "later"), std::nullopt);
    EXPECT_EQ(ini.Read("Settings", "orphan"), std::nullopt);
    // The first equals sign divides name from value, and later ones belong to the value.
    EXPECT_EQ(ini.Read("other", "KEY"), "a=b");
    EXPECT_EQ(ini.Read("Missing", "key"), std::nullopt);
}

TEST_F(IniFileTest, NumbersAndBooleans) {
    WriteFile(path, "[s]\nneg=-42\nplus=+7\nhex=0x10\nbig=99999999999\nword=yes\nzero=0\n");
    EXPECT_EQ(ini.ReadInteger("s", "neg", 1), -42);
    EXPECT_EQ(ini.ReadInteger("s", "plus", 1), 7);
    // Hexadecimal text is not accepted as a number, so the default of 1 comes back and not 16 or
    // 0.
    EXPECT_EQ(ini.ReadInteger("s", "hex", 1), 1);
    // The value does not fit in 32 bits, so the result type has to be wider.
    EXPECT_EQ(ini.ReadInteger("s", "big", 1), 99999999999);
    EXPECT_EQ(ini.ReadInteger("s", "missing", 5), 5);
    EXPECT_TRUE(ini.ReadBool("s", "neg", false));  // any non-zero integer
    EXPECT_FALSE(ini.ReadBool("s", "zero", true));
    EXPECT_TRUE(ini.ReadBool("s", "word", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("s", "word", false));
}

TEST_F(IniFileTest, LongValuesAreCutOnRead) {
    ASSERT_TRUE(ini.Write("s", "long", std::string(3000, 'x')));
    EXPECT_EQ(ini.Read("s", "long")->size(), kMaxIniValueLength);
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileWithCrLfLines) {
    EXPECT_EQ(ini.ReadString("s", "k", "d"), "d");
    // Asking for a value must not create the file; only a write does.
    EXPECT_FALSE(FileExists(path));
    ASSERT_TRUE(ini.Write("Settings", "cbMax", "1"));
    ASSERT_TRUE(ini.WriteBool("fQXEdit", "ATBEdit", false));
    ASSERT_TRUE(ini.WriteInteger("fQXEdit", "width", -735));
    // A blank line is put before a new section, but not before the first one in the file.
    EXPECT_EQ(ReadFile(path),
              "[Settings]\r\ncbMax=1\r\n\r\n[fQXEdit]\r\nATBEdit=0\r\nwidth=-735\r\n");
}

TEST_F(IniFileTest, RewritingKeepsEveryLineItDoesNotOwn) {
    WriteFile(path,
              "; written by hand\n"
              "[Settings]\n"
              "Custom=mine\n"
              "EDTDEFLINES=1\n"
              "# note\n"
              "\n"
              "[Unknown]\n"
              "x = y\n");
    // The key matches without regard to case, and its line and section keep the spelling they have
    // in the file.
    ASSERT_TRUE(ini.Write("settings", "edtDefLines", "2"));
    ASSERT_TRUE(ini.Write("Settings", "added", "3"));
    ASSERT_TRUE(ini.Write("New", "k", "v"));
    // The added key goes right after the last key of its section, ahead of the note and the blank
    // line. Line ends become CR LF throughout, even on lines that are otherwise kept as they were.
    EXPECT_EQ(ReadFile(path),
              "; written by hand\r\n"
              "[Settings]\r\n"
              "Custom=mine\r\n"
              "EDTDEFLINES=2\r\n"
              "added=3\r\n"
              "# note\r\n"
              "\r\n"
              "[Unknown]\r\n"
              "x = y\r\n"
              "\r\n"
              "[New]\r\n"
              "k=v\r\n");
}

TEST_F(IniFileTest, HandEditsBetweenCallsAreSeenAndKept) {
    ASSERT_TRUE(ini.Write("s", "a", "1"));
    WriteFile(path, "[s]\r\na=1\r\nhand=edit\r\n");
    EXPECT_EQ(ini.Read("s", "hand"), "edit");
    ASSERT_TRUE(ini.Write("s", "b", "2"));
    EXPECT_EQ(ReadFile(path), "[s]\r\na=1\r\nhand=edit\r\nb=2\r\n");
}

TEST_F(IniFileTest, WritingTheValueTheFileHoldsLeavesTheFileAlone) {
    ASSERT_TRUE(ini.Write("s", "a", "1"));
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The names differ in case but mean the same entry, so nothing is to be changed.
    ASSERT_TRUE(ini.Write("S", "A", "1"));
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The same inode number shows that no new file was put in place of the old one.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // Root reads any file unless it gives up that power for the test.
    testing::WithoutFileOverride asAnyUser;
    if (geteuid() == 0 && !asAnyUser.Active())
        GTEST_SKIP() << "root reads any file, so permissions cannot hide it";
    WriteFile(path, "[s]\r\nsecret=1\r\n");
    // The file can now be written but not read. The refusal therefore has to come from the failed
    // read: going on would lose the lines that could not be seen.
    chmod(path.c_str(), S_IWUSR);
    EXPECT_EQ(ini.ReadString("s", "secret", "default"), "default");
    auto written = ini.Write("s", "other", "2");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Unable to write to " + path);
    // Reading is allowed again so that the contents can be compared.
    chmod(path.c_str(), S_IRUSR | S_IWUSR);
    EXPECT_EQ(ReadFile(path), "[s]\r\nsecret=1\r\n");
}

}  // namespace
}  // namespace quodex
