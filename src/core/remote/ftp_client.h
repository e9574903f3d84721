#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/output_writer.h"
#include "common/result.h"

namespace quodex {

// Where and as whom a connection logs in.
struct FtpEndpoint {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // Explicit FTPS: the connection is refused unless the server takes AUTH TLS, so the
    // password never travels in the clear once the user asked for TLS.
    bool tls = false;
    // Data connections are active (the client sends PORT) unless this hidden setting is on.
    bool passive = false;
};

enum class FtpTransferType { Ascii, Binary };

// What a running transfer reports: the client's work events.
class FtpTransferEvents {
  public:
    virtual ~FtpTransferEvents() = default;
    // The size the server announced, 0 when it did not.
    virtual void WorkBegin(std::int64_t announced) = 0;
    // Bytes moved so far; false stops the transfer (the user's Cancel).
    virtual bool Work(std::int64_t bytesSoFar) = 0;
    virtual void WorkEnd() = 0;
};

// An FTP session: one login kept open between the operations. Remote names may be relative
// to the current folder or absolute; a name holding CR, LF or NUL is refused before anything
// is sent, as it would otherwise smuggle a second command to the server. A failure carries the
// server's reply, or the system's text when no reply came.
class FtpClient {
  public:
    virtual ~FtpClient() = default;

    // Called with each reply of the server and each change of the connection.
    virtual void SetStatusHandler(std::function<void(const std::string&)> handler) = 0;

    // Logs in (ending any session before) and asks the server its current folder.
    virtual Status Connect(const FtpEndpoint& endpoint) = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;

    // The server's detailed listing of the current folder, a line each without its line end.
    virtual Result<std::vector<std::string>> List() = 0;
    // The current folder as the server last reported it (PWD).
    virtual const std::string& CurrentFolder() const = 0;
    // Asks the server again (PWD).
    virtual Result<std::string> AskCurrentFolder() = 0;
    virtual Status ChangeFolder(const std::string& folder) = 0;
    virtual Status ChangeFolderUp() = 0;
    virtual Status MakeFolder(const std::string& name) = 0;
    virtual Status RemoveFolder(const std::string& name) = 0;
    virtual Status DeleteFile(const std::string& name) = 0;
    virtual Status Rename(const std::string& from, const std::string& to) = 0;

    // Downloads remote into out, which the caller created and closes.
    virtual Status Get(const std::string& remote, OutputWriter& out, FtpTransferType type,
                       FtpTransferEvents& events) = 0;
    // Uploads the local file under remote, replacing what is there.
    virtual Status Put(const std::string& localPath, const std::string& remote,
                       FtpTransferType type, FtpTransferEvents& events) = 0;
};

}  // namespace quodex
