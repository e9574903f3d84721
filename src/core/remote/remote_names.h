#pragma once

#include <optional>
#include <string>

#include "common/result.h"

namespace quodex {

// The failure for a remote name or argument that holds CR, LF or NUL, else success.
Status CheckRemoteName(const std::string& name);

// name against the absolute folder: name itself when absolute, else folder/name.
std::string RemotePath(const std::string& folder, const std::string& name);
// The folder above an absolute remote folder ("/" stays "/").
std::string RemoteParent(const std::string& folder);
// The last component of a remote path ("a/b" gives "b").
std::string RemoteBaseName(const std::string& path);

// The local name a listed remote name may be downloaded under: its last component, so that
// "../x" or "/etc/x" cannot leave the download folder; nullopt for "", "." and "..".
std::optional<std::string> SafeLocalName(const std::string& remoteName);

// An absolute remote path as the path of an ftp:// URL: "/" followed by the path with its
// leading "/" as %2F and every byte but letters, digits, "-._~" and "/" percent-encoded.
std::string RemotePathInUrl(const std::string& absolutePath);

// The folder of a PWD reply (257 "/a ""b""" is current), quotes undoubled; nullopt when the
// reply holds no quoted folder.
std::optional<std::string> FolderOfPwdReply(const std::string& reply);

}  // namespace quodex
