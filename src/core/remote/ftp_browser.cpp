#include "remote/ftp_browser.h"

#include "remote/ftp_transfer.h"
#include "remote/remote_names.h"

namespace quodex {

FtpBrowser::FtpBrowser(FtpClient& client, UserInteraction& ui,
                       std::function<void(const std::string&)> info)
    : client_(client), ui_(ui), info_(std::move(info)) {
    client_.SetStatusHandler([this](const std::string& text) {
        if (info_)
            info_(text);
    });
}

FtpBrowser::~FtpBrowser() {
    client_.SetStatusHandler(nullptr);
}

void FtpBrowser::Plain(const std::string& text) {
    ui_.ShowMessage(text, MessageType::Plain, MessageButtons::Ok);
}

bool FtpBrowser::CheckTransfer(const Status& status) {
    // The user who pressed Cancel needs no message saying so.
    if (!status && status.error() == kTransferCancelledText)
        return false;
    return Check(status);
}

bool FtpBrowser::Selected(std::optional<std::size_t> row) const {
    return row && *row < entries_.size();
}

bool FtpBrowser::Connect(const FtpEndpoint& endpoint) {
    if (client_.Connected())
        Disconnect();
    endpoint_ = endpoint;
    if (!Check(client_.Connect(endpoint)))
        return false;
    return Refresh();
}

void FtpBrowser::Disconnect() {
    if (client_.Connected())
        client_.Disconnect();
    entries_.clear();
}

bool FtpBrowser::Refresh() {
    entries_.clear();
    if (info_)
        info_("LIST >");
    Result<std::vector<std::string>> lines = client_.List();
    if (!Check(lines))
        return false;
    for (const std::string& line : lines.value()) {
        if (info_)
            info_("  " + line);
        if (std::optional<FtpListEntry> entry = ParseListingLine(line))
            entries_.push_back(std::move(*entry));
    }
    SortListing(entries_);
    return true;
}

bool FtpBrowser::Open(std::size_t row) {
    if (row >= entries_.size() || !entries_[row].folder)
        return false;
    return Check(client_.ChangeFolder(entries_[row].name)) && Refresh();
}

bool FtpBrowser::Up() {
    return Check(client_.ChangeFolderUp()) && Refresh();
}

bool FtpBrowser::NewFolder() {
    std::optional<std::string> name = ui_.InputBox("New Folder", "Enter Folder Name", "");
    if (!name || name->empty())
        return false;
    return Check(client_.MakeFolder(*name)) && Refresh();
}

bool FtpBrowser::RenameEntry(std::optional<std::size_t> row) {
    if (!Selected(row)) {
        Plain(kSelectEntryFirstText);
        return false;
    }
    std::optional<std::string> name = ui_.InputBox("Rename", "Enter New Name", "");
    if (!name || name->empty())
        return false;
    return Check(client_.Rename(entries_[*row].name, *name)) && Refresh();
}

bool FtpBrowser::DeleteEntry(std::optional<std::size_t> row) {
    if (!Selected(row)) {
        Plain(kSelectFileFirstText);
        return false;
    }
    const FtpListEntry entry = entries_[*row];
    if (!ConfirmYesNo(ui_, entry.folder ? kConfirmDeleteFolderText : kConfirmDeleteFileText))
        return false;
    const Status done =
        entry.folder ? client_.RemoveFolder(entry.name) : client_.DeleteFile(entry.name);
    return Check(done) && Refresh();
}

std::optional<std::string> FtpBrowser::LocalTarget(const std::string& fileName,
                                                   const std::string& listedName,
                                                   const std::string& downloadFolder) {
    if (!fileName.empty() && fileName.front() == '/' && fileName != listedName) {
        if (!SafeLocalName(fileName))
            return std::nullopt;
        return fileName;
    }
    std::optional<std::string> name = SafeLocalName(fileName);
    if (!name)
        return std::nullopt;
    return downloadFolder + *name;
}

std::optional<FtpBrowser::Transferred> FtpBrowser::DownloadSelected(
    std::optional<std::size_t> row, const std::string& fileName, const std::string& downloadFolder,
    FtpTransferType type, ProgressThrottle& progress) {
    if (!Selected(row) || entries_[*row].folder) {
        Plain(kSelectFileToOpenText);
        return std::nullopt;
    }
    std::optional<std::string> target = LocalTarget(fileName, entries_[*row].name, downloadFolder);
    if (fileName.empty() || !target) {
        Plain(kEnterLocalNameText);
        return std::nullopt;
    }
    const FtpListEntry entry = entries_[*row];
    if (!CheckTransfer(DownloadFile(client_, entry.name, *target, type, entry.bytes, progress)))
        return std::nullopt;
    Result<std::string> folder = client_.AskCurrentFolder();
    if (!Check(folder))
        return std::nullopt;
    return Transferred{*target, entry.name, folder.value()};
}

std::optional<FtpBrowser::Transferred> FtpBrowser::UploadAs(const std::string& fileName,
                                                            const std::string& localFile,
                                                            FtpTransferType type,
                                                            ProgressThrottle& progress) {
    if (fileName.empty()) {
        Plain(kEnterSaveNameText);
        return std::nullopt;
    }
    const std::string remote = RemoteBaseName(fileName);
    if (remote.empty() || remote == "." || remote == "..") {
        Plain(kEnterSaveNameText);
        return std::nullopt;
    }
    if (!CheckTransfer(UploadFile(client_, localFile, remote, type, progress)))
        return std::nullopt;
    Result<std::string> folder = client_.AskCurrentFolder();
    if (!Check(folder))
        return std::nullopt;
    return Transferred{localFile, remote, folder.value()};
}

}  // namespace quodex
