/*
 * Sends a locally saved document back to the FTP location it was opened from. UploadToOrigin
 * connects with the endpoint built from the origin, enters the folder, uploads and disconnects,
 * stopping at the first step that fails.
 */
#include "remote/remote_save.h"

#include "remote/ftp_transfer.h"

namespace quodex {

std::string ConfirmRemoteSaveText(const TRemoteFile& origin) {
    return "Are you sure you wish to save the current file to the following location? \r\n"
           "  Host: " +
           origin.Host + "\r\n  Dir: " + origin.Dir + "\r\n  File: " + origin.File;
}

FtpEndpoint EndpointOf(const TRemoteFile& origin, bool passive) {
    FtpEndpoint endpoint;
    endpoint.host = origin.Host;
    endpoint.port = origin.Port;
    endpoint.user = origin.User;
    endpoint.password = origin.Password;
    endpoint.tls = origin.Tls;
    endpoint.passive = passive;
    return endpoint;
}

bool UploadToOrigin(FtpClient& client, const TRemoteFile& origin, bool passive,
                    const std::string& localPath, UserInteraction& ui, ProgressThrottle& progress) {
    if (!client.Connect(EndpointOf(origin, passive)) || !client.Connected()) {
        Inform(ui, kRemoteConnectFailedText);
        return false;
    }
    // The comparison is exact text, so a server that reports the same folder spelled differently
    // also counts as a failure and nothing is uploaded.
    if (!client.ChangeFolder(origin.Dir) || client.CurrentFolder() != origin.Dir) {
        Inform(ui, kRemoteFolderFailedText);
        client.Disconnect();
        return false;
    }
    const Status uploaded =
        UploadFile(client, localPath, origin.File,
                   origin.Binary ? FtpTransferType::Binary : FtpTransferType::Ascii, progress);
    // The result is already held in uploaded, so one call closes the session for success and
    // failure alike.
    client.Disconnect();
    if (!uploaded) {
        Inform(ui, kRemoteUploadFailedText);
        return false;
    }
    return true;
}

}  // namespace quodex
