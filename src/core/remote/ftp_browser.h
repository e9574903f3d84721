#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "remote/ftp_client.h"
#include "remote/ftp_listing.h"

namespace quodex {

inline constexpr const char* kSelectAccountFirstText = "You must enter an account selected first";
inline constexpr const char* kSelectFileToOpenText = "Please select a file to open";
inline constexpr const char* kEnterLocalNameText = "Please enter a local save file name";
inline constexpr const char* kEnterSaveNameText = "Please enter a file name to save as";
inline constexpr const char* kSelectEntryFirstText = "You must select a file\\dir first";
inline constexpr const char* kSelectFileFirstText = "You must select a file first";
inline constexpr const char* kConfirmDeleteFileText =
    "Are you sure you want to delete the selected file?";
inline constexpr const char* kConfirmDeleteFolderText =
    "Are you sure you want to delete the selected directory?";

// What the transfer dialog does with the server, without the dialog: the connection, the
// listing of the current folder and the commands on its rows, and the two OKs. Messages and
// questions go to the user directly; the information box gets the connection's status and
// the listings. Every failure of the server ends the action with its reply, shown as an error.
class FtpBrowser {
  public:
    FtpBrowser(FtpClient& client, UserInteraction& ui,
               std::function<void(const std::string&)> info);
    ~FtpBrowser();

    bool Connect(const FtpEndpoint& endpoint);
    void Disconnect();
    bool Connected() const { return client_.Connected(); }
    // The values of the last Connect.
    const FtpEndpoint& ConnectionValues() const { return endpoint_; }

    const std::vector<FtpListEntry>& Entries() const { return entries_; }
    bool Refresh();
    // A folder row is entered; a file row does nothing here.
    bool Open(std::size_t row);
    bool Up();
    bool NewFolder();
    bool RenameEntry(std::optional<std::size_t> row);
    bool DeleteEntry(std::optional<std::size_t> row);

    struct Transferred {
        std::string localFile;
        std::string remoteFile;
        std::string remoteFolder;
    };
    // OK in open mode: the selected file row is downloaded to LocalTarget. nullopt when the
    // dialog stays open.
    std::optional<Transferred> DownloadSelected(std::optional<std::size_t> row,
                                                const std::string& fileName,
                                                const std::string& downloadFolder,
                                                FtpTransferType type, ProgressThrottle& progress);
    // OK in save mode: localFile, as stored on disk, goes up under fileName's last component.
    std::optional<Transferred> UploadAs(const std::string& fileName, const std::string& localFile,
                                        FtpTransferType type, ProgressThrottle& progress);

    // Where a download goes: fileName when the user gave an absolute path, else its last
    // component in downloadFolder. A name as the server listed it (listedName) is never taken
    // as a path, so "../x" or "/etc/x" cannot leave the folder. nullopt for a name that cannot
    // be a file.
    static std::optional<std::string> LocalTarget(const std::string& fileName,
                                                  const std::string& listedName,
                                                  const std::string& downloadFolder);

  private:
    template <typename T>
    bool Check(const Result<T>& result) {
        if (!result)
            ShowError(ui_, result.error());
        return result.ok();
    }
    bool CheckTransfer(const Status& status);
    void Plain(const std::string& text);
    bool Selected(std::optional<std::size_t> row) const;

    FtpClient& client_;
    UserInteraction& ui_;
    std::function<void(const std::string&)> info_;
    FtpEndpoint endpoint_;
    std::vector<FtpListEntry> entries_;
};

}  // namespace quodex
