#pragma once

#include <functional>
#include <string>
#include <vector>

#include "remote/ftp_client.h"

namespace quodex {

// The FTP client on libcurl: one easy handle per session, so that its connection (and login)
// is kept between operations. libcurl changes folders on its own for the paths of its URLs,
// so every path sent here is absolute: transfers and listings name their full path without a
// CWD, and folder commands go as quote commands with absolute paths, their replies read from
// the header callback.
class CurlFtpClient : public FtpClient {
  public:
    CurlFtpClient();
    ~CurlFtpClient() override;
    CurlFtpClient(const CurlFtpClient&) = delete;
    CurlFtpClient& operator=(const CurlFtpClient&) = delete;

    void SetStatusHandler(std::function<void(const std::string&)> handler) override {
        status_ = std::move(handler);
    }
    Status Connect(const FtpEndpoint& endpoint) override;
    void Disconnect() override;
    bool Connected() const override { return connected_; }

    Result<std::vector<std::string>> List() override;
    const std::string& CurrentFolder() const override { return folder_; }
    Result<std::string> AskCurrentFolder() override;
    Status ChangeFolder(const std::string& folder) override;
    Status ChangeFolderUp() override;
    Status MakeFolder(const std::string& name) override;
    Status RemoveFolder(const std::string& name) override;
    Status DeleteFile(const std::string& name) override;
    Status Rename(const std::string& from, const std::string& to) override;
    Status Get(const std::string& remote, OutputWriter& out, FtpTransferType type,
               FtpTransferEvents& events) override;
    Status Put(const std::string& localPath, const std::string& remote, FtpTransferType type,
               FtpTransferEvents& events) override;

    // Server replies and texts of one operation; public for the C callbacks.
    struct Exchange;
    // Hands text to the status handler.
    void Tell(const std::string& text) const;

  private:
    Status Perform(Exchange& exchange);
    Status Quote(const std::vector<std::string>& commands);
    std::string Url(const std::string& absolutePath) const;

    void* handle_ = nullptr;
    FtpEndpoint endpoint_;
    bool connected_ = false;
    std::string folder_;
    std::function<void(const std::string&)> status_;
};

}  // namespace quodex
