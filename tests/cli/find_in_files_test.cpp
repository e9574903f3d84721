// quodex-cli find-in-files run as a separate process, as scripts run it.

#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_EQ(r.out, dir / "a.txt\t1\tone\n");  // the folder's trailing "/" is dropped
    EXPECT_EQ(ReadFile(dir / "a.txt"), "1\r\n2\r\nthree\r\n");
}

TEST_F(FindInFilesCliTest, MessagesGoToStandardError) {
    WriteFile(dir / "a.txt", "old\n");
    std::filesystem::create_directory(dir / "~rta.txt");
    CliRun r = Cli({"--find", "old", "--replace", "new", dir.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "message: " + dir / "~rta.txt: Is a directory\n");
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
