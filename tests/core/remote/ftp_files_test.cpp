// What the FTP layer reads and writes without a server: account files, listings, locations.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "remote/ftp_accounts.h"
#include "remote/ftp_listing.h"
#include "remote/ftp_location.h"
#include "remote/remote_names.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

int ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return static_cast<int>(info.st_mode & 0777);
}

class FtpAccountsTest : public ::testing::Test {
  protected:
    TempDir dir_;
    std::string folder_ = dir_ / "FTP/";
    PasswordVault vault_{folder_, SecretStoreUse::Never};
};

TEST_F(FtpAccountsTest, SavesNamesListsAndFilesAsTheyAreRead) {
    FtpAccounts accounts(folder_, vault_);
    ASSERT_TRUE(accounts.Load());
    EXPECT_TRUE(accounts.Names().empty());
    Result<std::string> saved = accounts.Save("a=b", {"host.example", "21", "ann", "pw", false});
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value(), "ab");
    ASSERT_TRUE(accounts.Save("second", {"h2", "2121", "bob", "", true}));
    ASSERT_TRUE(accounts.Save("Third", {"h3", "21", "cy", "x", false}));
    // Saving an existing account (in another case) rewrites its own file.
    ASSERT_TRUE(accounts.Save("SECOND", {"h2b", "21", "bob", "new", false}));
    EXPECT_EQ(ReadFile(folder_ + "ftpaccount.lst"),
              "ab=" + folder_ + "acc0.fac\r\nsecond=" + folder_ + "acc1.fac\r\nThird=" + folder_ +
                  "acc2.fac\r\n");
    const std::string third = ReadFile(folder_ + "acc2.fac");
    EXPECT_EQ(third.substr(0, 30), "HOST=h3\r\nPORT=21\r\nUSER=cy\r\nPAS");
    EXPECT_EQ(third.find("PASS=x\r"), std::string::npos);
    EXPECT_NE(third.find("PASS=enc1:"), std::string::npos);
    for (const char* file : {"ftpaccount.lst", "acc0.fac", "acc1.fac", "acc2.fac"})
        EXPECT_EQ(ModeOf(folder_ + file), 0600) << file;

    FtpAccounts again(folder_, vault_);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Names(), (std::vector<std::string>{"ab", "second", "Third"}));
    Result<FtpAccount> read = again.Read("SeCoNd");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().host, "h2b");
    EXPECT_EQ(read.value().password, "new");
    EXPECT_EQ(again.Find("THIRD"), "Third");
    EXPECT_FALSE(again.Save("==", {}));
    EXPECT_EQ(again.Save("", {}).error(), kAccountNameMissingText);
}

TEST_F(FtpAccountsTest, APlainPasswordLoadsAndIsSavedProtected) {
    ::mkdir(folder_.c_str(), 0700);
    WriteFile(folder_ + "ftpaccount.lst", "old=C:\\Program Files\\Quodex\\FTP\\acc0.fac\r\n");
    WriteFile(folder_ + "acc0.fac", "user=u\nPass=plain secret\nhost=h\n");
    FtpAccounts accounts(folder_, vault_);
    ASSERT_TRUE(accounts.Load());
    Result<FtpAccount> read = accounts.Read("old");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().password, "plain secret");
    EXPECT_EQ(read.value().host, "h");
    EXPECT_EQ(read.value().port, "");
    ASSERT_TRUE(accounts.Save("old", read.value()));
    const std::string text = ReadFile(folder_ + "acc0.fac");
    EXPECT_EQ(text.find("plain secret"), std::string::npos);
    EXPECT_EQ(ModeOf(folder_ + "acc0.fac"), 0600);
    EXPECT_EQ(accounts.Read("old").value().password, "plain secret");
}

TEST(FtpListing, ReadsTheFixedColumns) {
    //                  1        10        20        30        40        50        60
    //                  123456789012345678901234567890123456789012345678901234567890
    const std::string file = "-rw-r--r--   1 owner    group        1234 Jan 04 00:12 notes.txt";
    const std::string folder = "drwxr-xr-x   2 owner    group        4096 Dec 31  2026 logs";
    const std::string shifted = "-rw-r--r-- 1 o g     77 Jan 04 00:12 a file with spaces.txt ";
    auto entry = ParseListingLine(file);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "notes.txt");
    EXPECT_EQ(entry->size, "1234");
    EXPECT_EQ(entry->date, "Jan 04 00:12");
    EXPECT_FALSE(entry->folder);
    entry = ParseListingLine(folder);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->folder);
    EXPECT_EQ(entry->name, "logs");
    // A server aligning otherwise still gets its size and date cut at the same columns, but the
    // name of a Unix listing is its own field, spaces and all.
    entry = ParseListingLine(shifted);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "a file with spaces.txt ");
    EXPECT_EQ(entry->size, "4 00:12 a fil");
    EXPECT_EQ(entry->bytes, 77);
    const std::string big = "-rw-r--r--   1 root     root     209715200 Jan 04 00:38 big.bin";
    entry = ParseListingLine(big);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "big.bin");
    EXPECT_EQ(entry->date, "0 Jan 04 00:38");
    EXPECT_EQ(entry->bytes, 209715200);
    // Not a Unix listing: the name column as it is.
    entry = ParseListingLine("01-04-27  12:34AM                 1234 report.txt         x.txt");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "x.txt");
    EXPECT_FALSE(ParseListingLine("total 8"));
    EXPECT_FALSE(ParseListingLine(file.substr(0, 53)));

    std::vector<FtpListEntry> entries = {{"b.txt", "", "", false},
                                         {"Zoo", "", "", true},
                                         {"A.txt", "", "", false},
                                         {"apple", "", "", true}};
    SortListing(entries);
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Zoo", "A.txt", "b.txt"}));
}

TEST(FtpLocation, ReadsUrlsAndRefusesBadOnes) {
    Result<FtpLocation> url = ParseFtpUrl("ftp://us%40er:p%3Aw@example.org:2121/dir/a%20b.txt");
    ASSERT_TRUE(url) << url.error();
    EXPECT_EQ(url.value().endpoint.user, "us@er");
    EXPECT_EQ(url.value().endpoint.password, "p:w");
    EXPECT_EQ(url.value().endpoint.host, "example.org");
    EXPECT_EQ(url.value().endpoint.port, 2121);
    EXPECT_EQ(url.value().path, "dir/a b.txt");
    url = ParseFtpUrl("ftp://[::1]/%2Fabs/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url.value().endpoint.host, "::1");
    EXPECT_EQ(url.value().endpoint.port, 21);
    EXPECT_EQ(url.value().path, "/abs/");
    for (const char* bad : {"ftp://h:port/x", "ftp://h:0/x", "ftp://h:70000/", "http://h/x",
                            "ftp:///x", "ftp://h/a%0D%0ADELE%20b", "ftp://h/%zz"})
        EXPECT_FALSE(ParseFtpUrl(bad)) << bad;
    EXPECT_EQ(ParseFtpUrl("ftp://h:port/x").error(),
              "The port \"port\" is not a number from 1 to 65535");
    EXPECT_EQ(ParseBareFtpPath("/sub/x.txt").value(), "sub/x.txt");
    EXPECT_FALSE(ParseBareFtpPath("sub"));
}

TEST(RemoteNames, PathsAndReplies) {
    EXPECT_EQ(RemotePath("/a", "b"), "/a/b");
    EXPECT_EQ(RemotePath("/", "b"), "/b");
    EXPECT_EQ(RemotePath("/a", "/c"), "/c");
    EXPECT_EQ(RemoteParent("/a/b/"), "/a");
    EXPECT_EQ(RemoteParent("/a"), "/");
    EXPECT_EQ(RemotePathInUrl("/a b/c%"), "/%2Fa%20b/c%25");
    EXPECT_EQ(FolderOfPwdReply("257 \"/a \"\"q\"\"\" is the current directory."), "/a \"q\"");
    EXPECT_EQ(FolderOfPwdReply("257 no quotes"), std::nullopt);
}

}  // namespace
}  // namespace quodex
