#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "engine/document_record.h"
#include "remote/curl_ftp_client.h"
#include "remote/ftp_accounts.h"
#include "remote/ftp_browser.h"

class QAction;
class QComboBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;

namespace quodex {
class Tfopts;
class UserInteraction;
}  // namespace quodex

namespace quodex::gui {

inline constexpr const char* kOpenDownloadedText = "Do you wish to open the file?";
inline constexpr const char* kNoFileToSendText =
    "The document has no file yet: save it before sending it to a server.";

enum class FtpDialogMode { Open = 0, Save = 1 };

// "FTP Transfer File": accounts, the connection, the remote folder's list and the transfer,
// in open mode (a remote file is downloaded) or save mode (the document's file is uploaded).
// What it does with the server and the accounts is the core's; this is the view.
class TdFTPso : public QDialog {
    Q_OBJECT
  public:
    // programFolder ends with the separator; localFile is the document's file in save mode.
    TdFTPso(QWidget* parent, FtpDialogMode mode, UserInteraction& ui,
            const std::string& programFolder, const std::string& localFile, bool passive);
    ~TdFTPso() override;

    // After OK: what was transferred, with the connection it went through.
    const std::optional<FtpBrowser::Transferred>& Transferred() const { return transferred_; }
    const FtpEndpoint& ConnectionValues() const { return browser_.ConnectionValues(); }
    bool Binary() const;
    // Where the transferred file lives on the server, for a later FTP Save.
    TRemoteFile Origin() const;
    // The hidden setting [FTP] Passive=1 turns data connections passive.
    static bool PassiveSetting(const Tfopts& options);

    // The dialog's own commands, also reached by tests.
    void SelectAccount(const QString& name);
    void SaveAccount();
    void ConnectToServer();
    void DisconnectFromServer();
    void Accept();

  protected:
    void done(int result) override;

  private:
    void Build();
    void ShowEntries();
    std::optional<std::size_t> SelectedRow() const;
    void Log(const std::string& line);
    QAction* Tool(const char* caption, void (TdFTPso::*slot)());
    void ChangeUp();
    void Refresh();
    void NewFolder();
    void RenameSelected();
    void DeleteSelected();
    void Abort();
    void Browse();

    FtpDialogMode mode_;
    UserInteraction& ui_;
    std::string programFolder_;
    std::string localFile_;
    bool passive_;
    PasswordVault vault_;
    FtpAccounts accounts_;
    CurlFtpClient client_;
    FtpBrowser browser_;
    std::optional<FtpBrowser::Transferred> transferred_;
    // A transfer is running.
    bool busy_ = false;

    QComboBox* account_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* pass_ = nullptr;
    QCheckBox* tls_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QRadioButton* ascii_ = nullptr;
    QRadioButton* binary_ = nullptr;
};

}  // namespace quodex::gui
