// quodex-cli under faults from outside: failing reads and writes, a file-size limit, FIFOs and
// line numbers at the edge of 64 bits. Every failure is reported, ends with status 1 and leaves
// the user's file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

class CliFaultsTest : public ::testing::Test {
  protected:
    CliRun Cli(const std::vector<std::string>& args, const std::string& prefix = {}) {
        return RunCli(home.Path(), args, dir, prefix);
    }

    static std::string Numbered(int count) {
        std::string s;
        for (int i = 1; i <= count; ++i)
            s += "line " + std::to_string(i) + "\r\n";
        return s;
    }

    std::vector<std::string> TempFolderEntries() {
        std::vector<std::string> names;
        const std::string temp = home.Path() + "temp";
        if (std::filesystem::exists(temp)) {
            for (const auto& e : std::filesystem::directory_iterator(temp))
                names.push_back(e.path().filename());
        }
        return names;
    }

    TempDir home;
    TempDir dir;
};

// A failed save is a failed run, and the output it says it keeps is really there afterwards.
TEST_F(CliFaultsTest, AFailedSaveExitsOneAndKeepsTheOutputItNames) {
    const std::string text = Numbered(150000);
    const std::string path = dir / "big.txt";
    struct Case {
        const char* name;
        std::string prefix;
    } cases[] = {
        {"a read error", WithFault("read:big.txt:100000:EIO")},
        {"a full disk", WithFault("write:~big.txt:50000:ENOSPC")},
        // No signal ends the program: the write fails with EFBIG like any other.
        {"a file-size limit", "ulimit -f 1024; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, text);
        std::filesystem::remove_all(home.Path() + "temp");
        CliRun r =
            Cli({"session", "--edit", "--block", "5000", path, "set:1:edited", "next", "save"},
                c.prefix);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("The file was not saved."), std::string::npos) << r.out;
        EXPECT_EQ(ReadFile(path), text);
        const std::vector<std::string> kept = TempFolderEntries();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(r.out.find("kept in " + home.Path() + "temp/" + kept[0]), std::string::npos);
        EXPECT_EQ(ReadFile(home.Path() + "temp/" + kept[0]).substr(0, 8), "edited\r\n");
    }
}

// Field deletion reads its input twice (to count, then to copy): a read that fails in either
// pass fails the run and leaves an existing output as it was.
TEST_F(CliFaultsTest, AReadErrorInFieldDeletionLeavesTheOutputAlone) {
    std::string text;
    for (int i = 1; i <= 100000; ++i)
        text += std::to_string(i) + ",b,c\r\n";
    WriteFile(dir / "data.csv", text);
    WriteFile(dir / "out.txt", "earlier output");
    CliRun r = Cli({"delete-field", dir / "data.csv", "--delimiter", ",", "--field", "2",
                    "--output", dir / "out.txt"},
                   WithFault("read:data.csv:300000:EIO"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quodex-cli: " + dir / "data.csv" + ": Input/output error\n");
    EXPECT_EQ(ReadFile(dir / "out.txt"), "earlier output");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              4);  // data.csv, out.txt and the run's out and err: nothing left beside them
}

TEST_F(CliFaultsTest, FifosAreRefusedInsteadOfWaitedFor) {
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"count", fifo},
                                                 {"lines", fifo, "1-2"},
                                                 {"session", fifo, "next"},
                                                 {"delete-field", fifo, "--delimiter", ",",
                                                  "--field", "1", "--output", dir / "out.txt"}}) {
        SCOPED_TRACE(args[0]);
        // A hang becomes a failure of the test (status 124) instead of a test that never ends.
        CliRun r = Cli(args, "timeout 20 env ");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE((r.out + r.err).find(fifo + ": not a regular file"), std::string::npos)
            << r.out << r.err;
    }
}

TEST_F(CliFaultsTest, LineNumbersAtTheEdgeOf64BitsAreNotFound) {
    const std::string path = dir / "f.txt";
    WriteFile(path, Numbered(10));
    const std::string max = "9223372036854775807";
    CliRun r = Cli({"session", "--block", "4", path, "goto:" + max, "range:" + max + "-1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "open result=1 start=0 total=4 lines=4 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
              "message: Line could not be found.\n"
              "goto:" +
                  max +
                  " result=0 start=0 total=10 lines=4 eof=1 depth=0 edit=0 goto=0 ends=crlf\n"
                  "message: Line could not be found.\n"
                  "range:" +
                  max +
                  "-1 result=0 start=0 total=10 lines=4 eof=1 depth=0 edit=0 goto=0 ends=crlf\n");

    r = Cli({"lines", path, max + "-" + max});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "message: Line could not be found.\n");

    r = Cli({"session", "--back-buffers", "4294967296", path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(
        r.err.rfind("quodex-cli: --back-buffers must be at most 2147483647, not 4294967296\n", 0),
        0u);
}

}  // namespace
}  // namespace quodex::testing
