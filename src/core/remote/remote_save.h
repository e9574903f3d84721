#pragma once

#include <string>

#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "engine/document_record.h"
#include "remote/ftp_client.h"

namespace quodex {

inline constexpr const char* kNotOpenedRemotelyText =
    "This file wasn't opened remotely, please use save as first.";
inline constexpr const char* kRemoteConnectFailedText =
    "Unable to connect to remote server, please try save as.";
inline constexpr const char* kRemoteFolderFailedText =
    "Unable to change to remote directory, please try save as.";
inline constexpr const char* kRemoteUploadFailedText =
    "Unable to save file to remote server, please try save as.";

// "Are you sure you wish to save the current file to the following location?" with the
// origin's host, folder and file.
std::string ConfirmRemoteSaveText(const TRemoteFile& origin);

// The server end of FTP Save, once the document is saved locally: logs in to the origin,
// changes to its folder, and uploads localPath there when the server then reports exactly
// that folder. Each failure is told with its message; answers whether the file was uploaded.
bool UploadToOrigin(FtpClient& client, const TRemoteFile& origin, bool passive,
                    const std::string& localPath, UserInteraction& ui, ProgressThrottle& progress);

FtpEndpoint EndpointOf(const TRemoteFile& origin, bool passive);

}  // namespace quodex
