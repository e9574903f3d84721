#include "remote/ftp_transfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/path_names.h"
#include "common/file_error.h"
#include "common/file_replacer.h"
#include "common/output_writer.h"

namespace quodex {
namespace {

// Work events come for every buffer a transfer moves; the window is redrawn (and its Cancel
// seen) this often, not on each of them.
constexpr std::chrono::milliseconds kWorkRedraw{100};

Status MakeFolders(const std::string& folder) {
    std::string path;
    std::size_t from = 0;
    while (from < folder.size()) {
        std::size_t slash = folder.find('/', from);
        if (slash == std::string::npos)
            slash = folder.size();
        path = folder.substr(0, slash);
        from = slash + 1;
        if (path.empty())
            continue;
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
            return Failure{SystemErrorText(path, errno)};
    }
    return Succeeded();
}

}  // namespace

std::string TransferStatusText(std::int64_t bytes, std::int64_t expected) {
    return "Transfering File\r\n" + std::to_string(bytes) + " bytes of " +
           std::to_string(expected) + " transfered";
}

TransferProgress::TransferProgress(ProgressThrottle& progress, bool upload, std::int64_t expected)
    : progress_(progress), expected_(expected) {
    progress_.SetTitle(upload ? "Uploading File" : "Downloading File");
    progress_.Show();
    progress_.UpdateProgress(upload ? "Preparing to upload file" : "Preparing to download file", 0,
                             true, 1);
}

TransferProgress::~TransferProgress() {
    progress_.Hide();
}

void TransferProgress::WorkBegin(std::int64_t announced) {
    if (announced != 0)
        expected_ = announced;
    progress_.UpdateProgress("Starting File Transfer", 0, true, expected_);
    lastShown_ = std::chrono::steady_clock::now();
}

bool TransferProgress::Work(std::int64_t bytesSoFar) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kWorkRedraw)
        return !progress_.Cancelled();
    lastShown_ = now;
    return progress_.UpdateProgress(TransferStatusText(bytesSoFar, expected_), bytesSoFar, true,
                                    expected_);
}

void TransferProgress::WorkEnd() {
    progress_.UpdateProgress("File Transfer Complete", expected_, true, expected_);
}

Status DownloadFile(FtpClient& client, const std::string& remote, const std::string& localPath,
                    FtpTransferType type, std::int64_t expected, ProgressThrottle& progress) {
    const std::string target = AbsolutePath(localPath);
    const std::string folder = FolderOf(target);
    if (Status made = MakeFolders(folder); !made)
        return made;
    OutputWriter out;
    try {
        const std::string name = BaseName(target);
        out.CreateFirstFree([&](long n) {
            return folder + "." + name + ".download-" + std::to_string(::getpid()) + "-" +
                   std::to_string(n);
        });
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    Status got = Succeeded();
    {
        TransferProgress events(progress, false, expected);
        got = client.Get(remote, out, type, events);
        if (got && events.Cancelled())
            got = Failure{kTransferCancelledText};
    }
    if (got) {
        try {
            out.Close();
        } catch (const FileError& e) {
            got = Failure{e.what()};
        }
    } else {
        out.Abandon();
    }
    if (got)
        got = FileReplacer::MoveInto(out.Path(), target);
    if (!got)
        ::unlink(out.Path().c_str());
    return got;
}

Status UploadFile(FtpClient& client, const std::string& localPath, const std::string& remote,
                  FtpTransferType type, ProgressThrottle& progress) {
    struct stat info {};
    if (::stat(localPath.c_str(), &info) != 0)
        return Failure{SystemErrorText(localPath, errno)};
    TransferProgress events(progress, true, info.st_size);
    return client.Put(localPath, remote, type, events);
}

}  // namespace quodex
