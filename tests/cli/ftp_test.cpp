// quodex-cli ftp against a real FTP server on loopback.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli_process.h"
#include "ftp_test_server.h"
#include "remote/ftp_accounts.h"

namespace quodex::testing {
namespace {

class CliFtpTest : public ::testing::Test {
  protected:
    CliFtpTest() : server_(home_.Path(), scratch_ / "server.log") {
        ::mkdir((home_ / "sub").c_str(), 0755);
        WriteFile(home_ / "sub/report.txt", "line 1\r\nline 2\r\n");
        WriteFile(home_ / "top.bin", std::string("\0\x01\r\n\xff", 5));
    }
    std::string Url(const std::string& path, const std::string& port = {}) const {
        return "ftp://user:secret@127.0.0.1:" +
               (port.empty() ? std::to_string(server_.Port()) : port) + path;
    }
    CliRun Ftp(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"ftp"};
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(program_.Path(), all, scratch_, "QUODEX_SECRET_STORE=off ");
    }

    TempDir home_;
    TempDir scratch_;
    TempDir program_;
    FtpTestServer server_;
};

TEST_F(CliFtpTest, ListsGetsPutsAndManagesTheServer) {
    CliRun run = Ftp({"list", Url("/")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "d\t4096\tsub\nf\t5\ttop.bin\n");

    run = Ftp({"get", Url("/top.bin")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(program_ / "FTP/Files/top.bin"), std::string("\0\x01\r\n\xff", 5));
    ASSERT_EQ(Ftp({"get", Url("/sub/report.txt"), scratch_ / "r.txt"}).status, 0);
    EXPECT_EQ(ReadFile(scratch_ / "r.txt"), "line 1\r\nline 2\r\n");

    WriteFile(scratch_ / "new.txt", "new\n");
    ASSERT_EQ(Ftp({"put", scratch_ / "new.txt", Url("/sub/")}).status, 0);
    EXPECT_EQ(ReadFile(home_ / "sub/new.txt"), "new\n");
    ASSERT_EQ(Ftp({"rename", Url("/sub/new.txt"), "old.txt"}).status, 0);
    EXPECT_EQ(ReadFile(home_ / "sub/old.txt"), "new\n");
    ASSERT_EQ(Ftp({"mkdir", Url("/made")}).status, 0);
    EXPECT_TRUE(FileExists(home_ / "made"));
    ASSERT_EQ(Ftp({"rmdir", Url("/made")}).status, 0);
    EXPECT_FALSE(FileExists(home_ / "made"));
    ASSERT_EQ(Ftp({"rm", Url("/sub/old.txt")}).status, 0);
    EXPECT_FALSE(FileExists(home_ / "sub/old.txt"));

    run = Ftp({"rm", Url("/sub/none.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quodex-cli ftp: 550 No such file or directory.\n");
}

TEST_F(CliFtpTest, BadArgumentsAndRefusedNamesSendNothing) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", Url("/", "port")},
                                                 {"rm", Url("/a%0D%0ADELE%20top.bin")},
                                                 {"rename", Url("/top.bin"), "x/y"},
                                                 {"fly", Url("/")},
                                                 {"get"}}) {
        const CliRun run = Ftp(args);
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
    }
    EXPECT_EQ(ReadFile(server_.LogPath()), "");
    EXPECT_TRUE(FileExists(home_ / "top.bin"));
}

TEST_F(CliFtpTest, AnAccountGivesTheServerAndItsStoredPassword) {
    ::setenv("QUODEX_SECRET_STORE", "off", 1);
    PasswordVault vault(program_ / "FTP/", SecretStoreUse::Never);
    FtpAccounts accounts(program_ / "FTP/", vault);
    ASSERT_TRUE(accounts.Load());
    ASSERT_TRUE(
        accounts.Save("local", {"127.0.0.1", std::to_string(server_.Port()), "user", "secret"}));
    const CliRun run = Ftp({"--account", "local", "list", "/sub/"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "f\t16\treport.txt\n");
}

}  // namespace
}  // namespace quodex::testing
