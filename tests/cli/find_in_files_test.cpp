// quodex-cli find-in-files run as a separate process, as scripts run it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

class FindInFilesCliTest : public ::testing::Test {
  protected:
    CliRun Cli(std::vector<std::string> args) {
        args.insert(args.begin(), "find-in-files");
        return RunCli(home.Path(), args, out);
    }

    TempDir home;
    TempDir dir;
    TempDir out;
};

TEST_F(FindInFilesCliTest, PrintsPathLineAndTextOfEachPlace) {
    std::filesystem::create_directory(dir / "sub");
    WriteFile(dir / "sub/a.log", "first\r\nan error here\r\nerror\r\n");
    CliRun r = Cli({"--find", "error", "--subdirs", "--types", "*.log", dir.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir / "sub/a.log\t2\tan error here\n" + dir / "sub/a.log\t3\terror\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(FindInFilesCliTest, ReplacesATextSpanningLines) {
    WriteFile(dir / "a.txt", "one\ntwo\nthree\n");
    CliRun r = Cli({"--find", "one\r\ntwo", "--replace", "1\n2", dir.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir / "a.txt\t1\tone\n");            // the folder's trailing "/" is dropped
    EXPECT_EQ(ReadFile(dir / "a.txt"), "1\n2\nthree\n");  // the file's own line ends
}

TEST_F(FindInFilesCliTest, MessagesGoToStandardErrorAndFailTheRun) {
    // The longest name a file may have leaves no room for the prefix of its temporary file.
    const std::string longName = std::string(251, 'a') + ".txt";
    WriteFile(dir / longName, "old\n");
    CliRun r = Cli({"--find", "old", "--replace", "new", dir.Path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "message: " + dir / ("~rt" + longName) + ": File name too long\n");
    EXPECT_EQ(ReadFile(dir / longName), "old\n");
}

// Whatever was not done makes the run fail, and a row is printed only for what happened: the
// rows of a file being replaced come once it is in place.
TEST_F(FindInFilesCliTest, AFileLeftUndoneFailsTheRunAndGetsNoRowsItDoesNotDeserve) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string fault;
        bool readOnly;
        std::string out;  // rows, after the path of a.txt
        std::string err;  // after "message: "; "@" stands for the path of a.txt
    };
    const std::vector<Case> cases = {
        {"a read failure while finding",
         {"--find", "old"},
         "read:a.txt:4:EIO",
         false,
         "\t1\told\n",
         "@: Input/output error\n"},
        {"a read failure while replacing",
         {"--find", "old", "--replace", "new"},
         "read:a.txt:4:EIO",
         false,
         "",
         "@: Input/output error\n"},
        {"a read-only file is not replaced",
         {"--find", "old", "--replace", "new"},
         "",
         true,
         "\t1\tread-only file, not replaced\n",
         "1 file holding the find text was not replaced (1 read-only); it is listed with the "
         "reason.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string content = "old\nother\n";
        WriteFile(dir / "a.txt", content);
        ASSERT_EQ(::chmod((dir / "a.txt").c_str(), c.readOnly ? 0444 : 0644), 0);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "find-in-files");
        args.push_back(dir.Path());
        CliRun r = RunCli(home.Path(), args, out, c.fault.empty() ? "" : WithFault(c.fault));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out.empty() ? "" : dir / "a.txt" + c.out);
        std::string err = c.err;
        if (const auto at = err.find('@'); at != std::string::npos)
            err.replace(at, 1, dir / "a.txt");
        EXPECT_EQ(r.err, "message: " + err);
        EXPECT_EQ(ReadFile(dir / "a.txt"), content);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A folder that cannot be listed and a file that cannot be read are named on standard error with
// the system's text; the rest is searched, and the run fails.
TEST_F(FindInFilesCliTest, EntriesThatCannotBeReadAreNamedAndFailTheRun) {
    std::string prefix;
    if (::geteuid() == 0) {
        // Root reads everything; without these two capabilities it obeys the mode bits.
        if (::access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "running as root, and setpriv is missing to give up reading everything";
        prefix = "/usr/bin/setpriv --bounding-set -dac_override,-dac_read_search env ";
    }
    std::filesystem::create_directory(dir / "locked");
    WriteFile(dir / "locked/a.txt", "old\n");
    WriteFile(dir / "closed.txt", "old\n");
    WriteFile(dir / "open.txt", "an old one\n");
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "closed.txt").c_str(), 0), 0);
    CliRun r = RunCli(home.Path(), {"find-in-files", "--find", "old", "--subdirs", dir.Path()}, out,
                      prefix);
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir / "open.txt\t1\tan old one\n");
    // The lines come in the order the folder lists its entries.
    const std::string closed = dir / "closed.txt: Permission denied\n";
    const std::string locked = dir / "locked: Permission denied\n";
    EXPECT_TRUE(r.err == closed + locked || r.err == locked + closed) << r.err;
}

TEST_F(FindInFilesCliTest, AMissingFolderOrBadArgumentsFail) {
    CliRun missing = Cli({"--find", "x", dir / "missing/"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Directory doesn't exist\n");
    EXPECT_EQ(missing.out, "");

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{dir.Path()},
                                               {"--find", "x"},
                                               {"--find", "x", "--case", dir.Path()},
                                               {"--find", "x", dir.Path(), dir.Path()}}) {
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace quodex::testing
