#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/progress_throttle.h"
#include "common/result.h"
#include "remote/ftp_client.h"

namespace quodex {

inline constexpr const char* kTransferCancelledText = "The transfer was cancelled";

// The progress window of one transfer, with its texts: "Preparing to ...", "Starting File
// Transfer", the bytes so far, "File Transfer Complete". Its bar's maximum is the expected
// byte count, replaced by the size the server announces. Cancel there stops the transfer.
class TransferProgress : public FtpTransferEvents {
  public:
    TransferProgress(ProgressThrottle& progress, bool upload, std::int64_t expected);
    ~TransferProgress() override;

    void WorkBegin(std::int64_t announced) override;
    bool Work(std::int64_t bytesSoFar) override;
    void WorkEnd() override;

    bool Cancelled() const { return progress_.Cancelled(); }

  private:
    ProgressThrottle& progress_;
    std::int64_t expected_;
    std::chrono::steady_clock::time_point lastShown_{};
};

// "Transfering File" CR LF "<n> bytes of <m> transfered".
std::string TransferStatusText(std::int64_t bytes, std::int64_t expected);

// Downloads remote into localPath through a new file beside it, which replaces localPath
// only once it is complete: a failed or cancelled download leaves the old local file as it
// was. The local file's folder is made when missing.
Status DownloadFile(FtpClient& client, const std::string& remote, const std::string& localPath,
                    FtpTransferType type, std::int64_t expected, ProgressThrottle& progress);

// Uploads localPath as it is on disk under remote.
Status UploadFile(FtpClient& client, const std::string& localPath, const std::string& remote,
                  FtpTransferType type, ProgressThrottle& progress);

}  // namespace quodex
