// The FTP client, transfers, the transfer dialog's rules and FTP Save against a real server on
// loopback.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/path_names.h"
#include "app/progress_throttle.h"
#include "ftp_test_server.h"
#include "remote/curl_ftp_client.h"
#include "remote/ftp_browser.h"
#include "remote/ftp_transfer.h"
#include "remote/remote_save.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::ScriptedInteraction;
using testing::TempDir;
using testing::WriteFile;

std::string Bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    return bytes;
}

class FtpClientTest : public ::testing::Test {
  protected:
    FtpClientTest() : server_(home_.Path(), work_ / "server.log") {
        ::mkdir((home_ / "sub").c_str(), 0755);
        WriteFile(home_ / "sub/inner.txt", "inner\n");
        WriteFile(home_ / "data.bin", Bytes(300000));
        WriteFile(home_ / "Zeta.txt", "z");
        WriteFile(home_ / "alpha.txt", "a\r\nb\r\n");
    }

    FtpEndpoint Endpoint() const {
        FtpEndpoint endpoint;
        endpoint.host = "127.0.0.1";
        endpoint.port = server_.Port();
        endpoint.user = "user";
        endpoint.password = "secret";
        return endpoint;
    }

    // The commands the server received, one per line.
    std::vector<std::string> Commands() const {
        std::vector<std::string> lines;
        std::istringstream log(ReadFile(server_.LogPath()));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    int CountCommands(const std::string& verb) const {
        int n = 0;
        for (const std::string& line : Commands())
            n += line.rfind(verb, 0) == 0 ? 1 : 0;
        return n;
    }

    TempDir home_;
    TempDir work_;
    testing::FtpTestServer server_;
    CurlFtpClient client_;
    ScriptedInteraction ui_;
    ProgressThrottle progress_{ui_};
};

TEST_F(FtpClientTest, BrowsesListsAndChangesTheServersFolders) {
    std::vector<std::string> info;
    FtpBrowser browser(client_, ui_, [&](const std::string& line) { info.push_back(line); });
    ASSERT_TRUE(browser.Connect(Endpoint())) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(client_.CurrentFolder(), "/");
    std::vector<std::string> names;
    for (const FtpListEntry& entry : browser.Entries())
        names.push_back(entry.folder ? "d " + entry.name : "f " + entry.name + " " + entry.size);
    EXPECT_EQ(names, (std::vector<std::string>{"d sub", "f alpha.txt 6", "f data.bin 300000",
                                               "f Zeta.txt 1"}));
    EXPECT_NE(std::find(info.begin(), info.end(), "LIST >"), info.end());

    ASSERT_TRUE(browser.Open(0));
    EXPECT_EQ(client_.CurrentFolder(), "/sub");
    ASSERT_EQ(browser.Entries().size(), 1u);
    EXPECT_EQ(browser.Entries()[0].name, "inner.txt");

    ui_.QueueInput(std::string("made"));
    ASSERT_TRUE(browser.NewFolder());
    EXPECT_TRUE(FileExists(home_ / "sub/made"));
    ui_.QueueInput(std::string("renamed.txt"));
    ASSERT_TRUE(browser.RenameEntry(1));  // inner.txt, after the folder "made"
    EXPECT_TRUE(FileExists(home_ / "sub/renamed.txt"));
    ASSERT_TRUE(browser.DeleteEntry(1));
    EXPECT_FALSE(FileExists(home_ / "sub/renamed.txt"));
    ASSERT_TRUE(browser.DeleteEntry(0));
    EXPECT_FALSE(FileExists(home_ / "sub/made"));
    EXPECT_EQ(ui_.Texts(),
              (std::vector<std::string>{kConfirmDeleteFileText, kConfirmDeleteFolderText}));

    EXPECT_FALSE(browser.RenameEntry(std::nullopt));
    EXPECT_FALSE(browser.DeleteEntry(std::nullopt));
    EXPECT_EQ(ui_.messages[2].text, kSelectEntryFirstText);
    EXPECT_EQ(ui_.messages[2].type, MessageType::Plain);
    EXPECT_EQ(ui_.messages[3].text, kSelectFileFirstText);

    ASSERT_TRUE(browser.Up());
    EXPECT_EQ(client_.CurrentFolder(), "/");
    EXPECT_EQ(browser.Entries().size(), 4u);
}

TEST_F(FtpClientTest, DownloadsIntoTheDownloadFolderAndUploadsWhatIsOnDisk) {
    FtpBrowser browser(client_, ui_, nullptr);
    ASSERT_TRUE(browser.Connect(Endpoint()));
    const std::string downloads = work_ / "FTP/Files/";
    auto got =
        browser.DownloadSelected(2, "data.bin", downloads, FtpTransferType::Binary, progress_);
    ASSERT_TRUE(got) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(got->localFile, downloads + "data.bin");
    EXPECT_EQ(got->remoteFile, "data.bin");
    EXPECT_EQ(got->remoteFolder, "/");
    EXPECT_EQ(ReadFile(downloads + "data.bin"), Bytes(300000));
    EXPECT_EQ(ui_.progressTitles.back(), "Downloading File");
    EXPECT_EQ(ui_.progress.front().status, "Preparing to download file");
    EXPECT_EQ(ui_.progress.back().status, "File Transfer Complete");
    EXPECT_EQ(ui_.progress.back().maximum, 300000);

    WriteFile(work_ / "up.txt", Bytes(70000));
    auto sent = browser.UploadAs("/some/local/folder/up.txt", work_ / "up.txt",
                                 FtpTransferType::Binary, progress_);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->remoteFile, "up.txt");
    EXPECT_EQ(ReadFile(home_ / "up.txt"), Bytes(70000));
    EXPECT_EQ(ui_.progressTitles.back(), "Uploading File");

    // The dialog's refusals.
    EXPECT_FALSE(browser.DownloadSelected(0, "x", downloads, FtpTransferType::Binary, progress_));
    EXPECT_FALSE(browser.DownloadSelected(1, "", downloads, FtpTransferType::Binary, progress_));
    EXPECT_FALSE(browser.UploadAs("", work_ / "up.txt", FtpTransferType::Binary, progress_));
    const std::vector<std::string> texts = ui_.Texts();
    EXPECT_EQ(
        std::vector<std::string>(texts.end() - 3, texts.end()),
        (std::vector<std::string>{kSelectFileToOpenText, kEnterLocalNameText, kEnterSaveNameText}));
}

TEST_F(FtpClientTest, ACancelledOrFailedDownloadKeepsTheOldLocalFile) {
    WriteFile(home_ / "big.bin", Bytes(64 << 20));
    ASSERT_TRUE(client_.Connect(Endpoint()));
    const std::string local = work_ / "big.bin";
    WriteFile(local, "old");
    ui_.CancelAtProgress(2);
    const Status cancelled =
        DownloadFile(client_, "big.bin", local, FtpTransferType::Binary, 0, progress_);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error(), kTransferCancelledText);
    EXPECT_EQ(ReadFile(local), "old");

    const Status missing =
        DownloadFile(client_, "no-such.bin", local, FtpTransferType::Binary, 0, progress_);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().substr(0, 3), "550");
    EXPECT_EQ(ReadFile(local), "old");
    for (const std::string& name : FolderEntries(work_.Path(), true))
        EXPECT_EQ(name.find(".download-"), std::string::npos) << name;
}

TEST_F(FtpClientTest, NamesWithLineBreaksAreRefusedBeforeAnythingIsSent) {
    ASSERT_TRUE(client_.Connect(Endpoint()));
    const std::size_t before = Commands().size();
    for (const std::string& name :
         {std::string("x\r\nDELE alpha.txt"), std::string("x\nDELE a"), std::string("x\0y", 3)}) {
        EXPECT_FALSE(client_.DeleteFile(name));
        EXPECT_FALSE(client_.MakeFolder(name));
        EXPECT_FALSE(client_.Rename("alpha.txt", name));
        EXPECT_FALSE(client_.ChangeFolder(name));
    }
    EXPECT_EQ(Commands().size(), before);
    EXPECT_EQ(CountCommands("DELE"), 0);
    EXPECT_TRUE(FileExists(home_ / "alpha.txt"));
}

TEST_F(FtpClientTest, PassiveModeAndARequiredTlsTheServerLacks) {
    FtpEndpoint passive = Endpoint();
    passive.passive = true;
    ASSERT_TRUE(client_.Connect(passive));
    Result<std::vector<std::string>> lines = client_.List();
    ASSERT_TRUE(lines) << lines.error();
    EXPECT_EQ(lines.value().size(), 4u);
    EXPECT_GT(CountCommands("EPSV") + CountCommands("PASV"), 0);
    EXPECT_EQ(CountCommands("EPRT") + CountCommands("PORT"), 0);
    client_.Disconnect();

    // A server without TLS never sees the password of an account that asked for it.
    const int logins = CountCommands("PASS");
    FtpEndpoint tls = Endpoint();
    tls.tls = true;
    EXPECT_FALSE(client_.Connect(tls));
    EXPECT_FALSE(client_.Connected());
    EXPECT_GT(CountCommands("AUTH"), 0);
    EXPECT_EQ(CountCommands("PASS"), logins);
}

TEST_F(FtpClientTest, FtpSaveUploadsOnlyWhenTheServerReportsTheRememberedFolder) {
    WriteFile(work_ / "doc.txt", "edited\r\n");
    TRemoteFile origin;
    origin.Host = "127.0.0.1";
    origin.Port = server_.Port();
    origin.User = "user";
    origin.Password = "secret";
    origin.Dir = "/sub/";
    origin.File = "doc.txt";
    EXPECT_FALSE(UploadToOrigin(client_, origin, false, work_ / "doc.txt", ui_, progress_));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{kRemoteFolderFailedText});
    EXPECT_EQ(CountCommands("STOR"), 0);

    origin.Dir = "/sub";
    origin.Binary = true;
    EXPECT_TRUE(UploadToOrigin(client_, origin, false, work_ / "doc.txt", ui_, progress_));
    EXPECT_EQ(ReadFile(home_ / "sub/doc.txt"), "edited\r\n");

    origin.Password = "wrong";
    EXPECT_FALSE(UploadToOrigin(client_, origin, false, work_ / "doc.txt", ui_, progress_));
    EXPECT_EQ(ui_.Texts().back(), kRemoteConnectFailedText);
    EXPECT_EQ(ConfirmRemoteSaveText(origin),
              "Are you sure you wish to save the current file to the following location? \r\n"
              "  Host: 127.0.0.1\r\n  Dir: /sub\r\n  File: doc.txt");
}

TEST(FtpLocalTarget, ListedNamesStayInsideTheDownloadFolder) {
    const std::string folder = "/p/FTP/Files/";
    struct Case {
        const char* box;
        const char* listed;
        std::optional<std::string> target;
    } cases[] = {
        {"a.txt", "a.txt", "/p/FTP/Files/a.txt"},
        {"../x", "../x", "/p/FTP/Files/x"},
        {"/etc/x", "/etc/x", "/p/FTP/Files/x"},
        {"sub/../../y", "y", "/p/FTP/Files/y"},
        {"/home/u/chosen.txt", "x", "/home/u/chosen.txt"},
        {"..", "..", std::nullopt},
        {".", "x", std::nullopt},
        {"", "x", std::nullopt},
        {"a\r\nb", "a\r\nb", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpBrowser::LocalTarget(c.box, c.listed, folder), c.target) << c.box;
}

}  // namespace
}  // namespace quodex
