/*
 * Checks a debug log that collects entries in memory and appends them to a file named by date when
 * the run ends. An entry is kept when the command line switch is set or the configuration file
 * turns logging on, and the file is consulted again during the run. A manual clock supplies the
 * times, so entry stamps, separator and file name can be compared exactly. The fixture gives each
 * test a program home of its own.
 */
#include "options/debug_log.h"

#include <gtest/gtest.h>

#include "manual_clock.h"
#include "options/options_holder.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::WriteFile;

class DebugLogTest : public ::testing::Test {
  protected:
    std::string ConfigPath() const { return home.Path() + "config.ini"; }
    // Matches the date the clock below starts with. A test that moves past midnight has to name
    // its file itself.
    std::string DayFile() const { return home.Path() + "20080314dbug.txt"; }

    testing::ScopedProgramHome home;
    testing::ManualClock clock{LocalDateTime{2008, 3, 14, 9, 26, 53}};
};

TEST_F(DebugLogTest, SwitchedOffARunWritesNoFile) {
    Tfopts options(home.Path());
    DebugLogger log(options, clock);
    log.DebugLog("Savefile Finish");
    EXPECT_TRUE(log.Entries().empty());
    // With nothing collected, writing still reports success but creates no file.
    ASSERT_TRUE(log.WriteAtExit());
    EXPECT_FALSE(FileExists(DayFile()));
}

TEST_F(DebugLogTest, CommandLineSwitchCollectsEntriesWhateverTheConfiguration) {
    WriteFile(ConfigPath(), "[fQXEdit]\r\nDEBUGLOG=0\r\n");
    Tfopts options(home.Path());
    DebugLogger log(options, clock);
    log.SetCommandLineSwitch(true);
    log.DebugLog("SaveCheck Finish");
    EXPECT_EQ(log.Entries(), std::vector<std::string>{"2008-03-14 09:26:53 > SaveCheck Finish "});
}

TEST_F(DebugLogTest, SwitchingOnInTheFileDuringARunTakesEffectAtOnce) {
    Tfopts options(home.Path());
    DebugLogger log(options, clock);
    log.DebugLog("before");
    // The configuration changes after both objects were built, and its section and key are spelled
    // in another case. The entry logged earlier was dropped when it arrived, so it does not appear
    // later.
    WriteFile(ConfigPath(), "[FQXEDIT]\ndebuglog=1\n");
    log.DebugLog("after");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0], "2008-03-14 09:26:53 > after ");
}

TEST_F(DebugLogTest, TwoRunsOnOneDayShareTheDaysFileWithASeparator) {
    Tfopts options(home.Path());
    {
        DebugLogger first(options, clock);
        first.SetCommandLineSwitch(true);
        first.DebugLog("ShowOpen Edit=True");
        clock.Advance(std::chrono::seconds(1));
        first.DebugLog("ShowOpen Finish");
        ASSERT_TRUE(first.WriteAtExit());
        // Writing empties the list, so the entries are no longer held once they are in the file.
        EXPECT_TRUE(first.Entries().empty());
    }
    EXPECT_EQ(ReadFile(DayFile()),
              "2008-03-14 09:26:53 > ShowOpen Edit=True \r\n"
              "2008-03-14 09:26:54 > ShowOpen Finish \r\n");

    // The entry is made at 17:04:00 and the file written at 17:05:09. The separator shows the time
    // of writing, while the entry keeps its own.
    clock.Set(LocalDateTime{2008, 3, 14, 17, 4, 0});
    DebugLogger second(options, clock);
    second.SetCommandLineSwitch(true);
    second.DebugLog("SaveCheck Closing=True");
    clock.Set(LocalDateTime{2008, 3, 14, 17, 5, 9});
    ASSERT_TRUE(second.WriteAtExit());
    EXPECT_EQ(ReadFile(DayFile()),
              "2008-03-14 09:26:53 > ShowOpen Edit=True \r\n"
              "2008-03-14 09:26:54 > ShowOpen Finish \r\n"
              "************* 17:05:09 **************\r\n"
              "2008-03-14 17:04:00 > SaveCheck Closing=True \r\n");
}

TEST_F(DebugLogTest, TheFileIsNamedByTheDayTheRunEnds) {
    clock.Set(LocalDateTime{2008, 3, 14, 23, 59, 58});
    Tfopts options(home.Path());
    DebugLogger log(options, clock);
    log.SetCommandLineSwitch(true);
    log.DebugLog("late");
    // Five seconds after 23:59:58 it is 00:00:03 on the 15th, so the file takes the new date
    // although its entry is stamped with the old one.
    clock.Advance(std::chrono::seconds(5));
    ASSERT_TRUE(log.WriteAtExit());
    EXPECT_FALSE(FileExists(DayFile()));
    EXPECT_EQ(ReadFile(home.Path() + "20080315dbug.txt"), "2008-03-14 23:59:58 > late \r\n");
}

}  // namespace
}  // namespace quodex
