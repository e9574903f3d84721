// FTP Open, FTP Save As and FTP Save on the real window against a real FTP server on loopback:
// the transfer dialog's accounts, connection and list, a remote file opened, edited and saved
// back, and the messages of a document that did not come from a server.
#include <sys/stat.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "app/command_ids.h"
#include "editor/text_editor.h"
#include "ftp_test_server.h"
#include "gui_fixture.h"
#include "hex/hex_window.h"
#include "hex_test_support.h"
#include "remote/ftp_accounts.h"
#include "remote/ftp_browser.h"
#include "remote/ftp_dialog.h"
#include "remote/remote_save.h"

using quodex::gui::TdFTPso;
using quodex::testing::FileExists;
using quodex::testing::FtpTestServer;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::TempDir;
using quodex::testing::WriteFile;
namespace cmd = quodex::gui::cmd;

namespace {

QLineEdit* Box(TdFTPso& d, const char* name) {
    return d.findChild<QLineEdit*>(name);
}

void Click(TdFTPso& d, const char* name) {
    d.findChild<QPushButton*>(name)->click();
}

void FillIn(TdFTPso& d, const FtpTestServer& server) {
    Box(d, "hostBox")->setText("127.0.0.1");
    Box(d, "portBox")->setText(QString::number(server.Port()));
    Box(d, "userBox")->setText("user");
    Box(d, "passBox")->setText("secret");
}

QStringList Rows(TdFTPso& d) {
    QStringList rows;
    auto* list = d.findChild<QTreeWidget*>("remoteList");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows;
}

QTreeWidgetItem* Row(TdFTPso& d, const QString& name) {
    auto* list = d.findChild<QTreeWidget*>("remoteList");
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

bool ClickOk(TdFTPso& d) {
    Click(d, "okButton");
    return d.result() == QDialog::Accepted;
}

}  // namespace

class FtpTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qputenv("QUODEX_SECRET_STORE", "off"); }

    void ARemoteFileIsOpenedEditedAndSavedBackToItsServer() {
        TempDir remote, logs;
        ::mkdir((remote / "sub").c_str(), 0755);
        WriteFile(remote / "notes.txt", "one\r\ntwo\r\n");
        FtpTestServer server(remote.Path(), logs / "server.log");
        Harness h;
        QString title, firstAccountText, firstPort, chosenName;
        QStringList rows;
        bool okWithoutSelection = true;
        h.dialogRunner.On<TdFTPso>([&](TdFTPso& d) {
            title = d.windowTitle();
            auto* account = d.findChild<QComboBox*>("accountBox");
            firstAccountText = account->currentText();
            firstPort = Box(d, "portBox")->text();
            FillIn(d, server);
            account->setEditText("my=site");
            Click(d, "buttonSave");
            Click(d, "buttonConnect");
            rows = Rows(d);
            okWithoutSelection = ClickOk(d);
            d.findChild<QTreeWidget*>("remoteList")->setCurrentItem(Row(d, "notes.txt"));
            chosenName = Box(d, "fileNameBox")->text();
            d.findChild<QRadioButton*>("binaryButton")->click();
            return ClickOk(d);
        });
        h.Trigger(cmd::kFtpOpen);
        QCOMPARE(title, QString("FTP Transfer File"));
        QCOMPARE(firstAccountText, QString("Select Account"));
        QCOMPARE(firstPort, QString("21"));
        QCOMPARE(rows, QStringList({"sub", "notes.txt"}));
        QVERIFY(!okWithoutSelection);
        QCOMPARE(chosenName, QString("notes.txt"));
        const std::string ftp = h.home->Path() + "FTP/";
        QCOMPARE(ReadFile(ftp + "ftpaccount.lst"), "mysite=" + ftp + "acc0.fac\r\n");
        QVERIFY(ReadFile(ftp + "acc0.fac").find("secret") == std::string::npos);

        const auto doc = h.Docs().Current();
        QCOMPARE(doc->Filename(), ftp + "Files/notes.txt");
        QVERIFY(doc->EditMode());
        QVERIFY(doc->IsRemoteFileOpen());
        QCOMPARE(doc->RemoteFile().Dir, std::string("/"));
        QCOMPARE(doc->RemoteFile().File, std::string("notes.txt"));

        h.Editor().MoveCaretTo(0);
        h.Type("new ");
        h.Trigger(cmd::kSave);
        QCOMPARE(ReadFile(remote / "notes.txt"), std::string("new one\r\ntwo\r\n"));
        QVERIFY(h.Docs().Current()->IsRemoteFileOpen());
        QCOMPARE(h.MessageTexts(),
                 QStringList({quodex::kSelectFileToOpenText, "Do you wish to open the file?",
                              "This file was opened remotely, would you like to save it remotely?",
                              QString::fromStdString(quodex::ConfirmRemoteSaveText(
                                  h.Docs().Current()->RemoteFile()))}));
    }

    void SaveAsUploadsTheStoredFileAndFtpSaveFollowsIt() {
        TempDir remote, logs;
        ::mkdir((remote / "sub").c_str(), 0755);
        FtpTestServer server(remote.Path(), logs / "server.log");
        Harness h;
        // An account saved before: choosing it fills the boxes, its password included.
        quodex::PasswordVault vault(h.home->Path() + "FTP/", quodex::SecretStoreUse::Never);
        quodex::FtpAccounts accounts(h.home->Path() + "FTP/", vault);
        QVERIFY(accounts.Load());
        QVERIFY(
            accounts.Save("local", {"127.0.0.1", std::to_string(server.Port()), "user", "secret"}));
        const std::string path = h.MakeFile("report.txt", "stored\r\n");
        QVERIFY(h.Window().OpenDocument(path, true));
        h.Type("edited ");

        h.Trigger(cmd::kFtpSave);
        QCOMPARE(h.MessageTexts().back(), QString(quodex::kNotOpenedRemotelyText));

        QString shownFile, password;
        h.dialogRunner.On<TdFTPso>([&](TdFTPso& d) {
            // A port that is not a number connects nowhere.
            FillIn(d, server);
            Box(d, "portBox")->setText("twenty-one");
            Click(d, "buttonConnect");
            d.SelectAccount("LOCAL");
            password = Box(d, "passBox")->text();
            shownFile = Box(d, "fileNameBox")->text();
            Click(d, "buttonConnect");
            auto* list = d.findChild<QTreeWidget*>("remoteList");
            emit list->itemDoubleClicked(Row(d, "sub"), 0);
            return ClickOk(d);
        });
        h.Trigger(cmd::kFtpSaveAs);
        QCOMPARE(h.MessageTexts().back(),
                 QString("The port \"twenty-one\" is not a number from 1 to 65535"));
        QCOMPARE(password, QString("secret"));
        QCOMPARE(shownFile, QString::fromStdString(path));
        // The file as stored, not the editor's unsaved text.
        QCOMPARE(ReadFile(remote / "sub/report.txt"), std::string("stored\r\n"));
        const auto doc = h.Docs().Current();
        QVERIFY(doc->IsRemoteFileOpen());
        QCOMPARE(doc->RemoteFile().Dir, std::string("/sub"));

        // FTP Save saves the document locally, then uploads it to where it went.
        h.Trigger(cmd::kFtpSave);
        QCOMPARE(ReadFile(path), std::string("edited stored\r\n"));
        QCOMPARE(ReadFile(remote / "sub/report.txt"), std::string("edited stored\r\n"));
        QVERIFY(doc->IsRemoteFileOpen());
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(quodex::ConfirmRemoteSaveText(doc->RemoteFile())));
    }

    // The hex window's own FTP commands: its file goes up, and FTP Save sends a changed byte.
    void TheHexWindowSavesItsFileToAServer() {
        TempDir remote, logs;
        FtpTestServer server(remote.Path(), logs / "server.log");
        Harness h;
        const std::string path = h.MakeFile("data.bin", std::string("\x00\x01\x02\x03", 4));
        quodex::gui::HexWindow& hex = quodex::testing::ShowHex(h, path);
        hex.FtpSave();
        QCOMPARE(h.MessageTexts().back(), QString(quodex::kNotOpenedRemotelyText));
        h.dialogRunner.On<TdFTPso>([&](TdFTPso& d) {
            FillIn(d, server);
            d.findChild<QRadioButton*>("binaryButton")->click();
            Click(d, "buttonConnect");
            return ClickOk(d);
        });
        hex.FtpSaveAs();
        QCOMPARE(ReadFile(remote / "data.bin"), std::string("\x00\x01\x02\x03", 4));
        QVERIFY(hex.RemoteOrigin());
        QCOMPARE(hex.RemoteOrigin()->Dir, std::string("/"));

        const std::uint8_t changed[] = {0xFF};
        QVERIFY(hex.Store().Overwrite(2, changed));
        hex.FtpSave();
        QCOMPARE(ReadFile(path), std::string("\x00\x01\xff\x03", 4));
        QCOMPARE(ReadFile(remote / "data.bin"), std::string("\x00\x01\xff\x03", 4));
        QVERIFY(hex.RemoteOrigin());
    }
};

QTEST_MAIN(FtpTest)
#include "ftp_test.moc"
