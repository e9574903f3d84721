/*
 * Text helpers for FTP paths and replies; they work on strings alone, with "/" as the only
 * separator. SafeLocalName combines RemoteBaseName and CheckRemoteName to turn a listed name into
 * a local one, while the other functions stand alone.
 */
#include "remote/remote_names.h"

namespace quodex {

Status CheckRemoteName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string
    // would end before it.
    if (name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return Failure{"The remote name \"" + name.substr(0, name.find_first_of("\r\n")) +
                       "...\" holds a line break or NUL byte and was not sent to the server"};
    return Succeeded();
}

std::string RemotePath(const std::string& folder, const std::string& name) {
    if (!name.empty() && name.front() == '/')
        return name;
    if (folder.empty())
        return "/" + name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string RemoteParent(const std::string& folder) {
    std::string path = folder;
    // Trailing slashes go first, so "/a/b/" gives "/a" and not "/a/b"; the size test keeps a lone
    // "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string RemoteBaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> SafeLocalName(const std::string& remoteName) {
    std::string name = remoteName;
    // Without this, "docs/" would have an empty last component and be refused.
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    name = RemoteBaseName(name);
    if (name.empty() || name == "." || name == ".." || !CheckRemoteName(name).ok())
        return std::nullopt;
    return name;
}

std::string RemotePathInUrl(const std::string& absolutePath) {
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "/";
    for (std::size_t i = 0; i < absolutePath.size(); ++i) {
        // Where char is signed, a byte above 127 would be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(absolutePath[i]);
        // Only the "/" at index 0 is encoded, so "/a b" becomes "/%2Fa%20b".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           (c == '/' && i > 0);
        if (plain) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}

std::optional<std::string> FolderOfPwdReply(const std::string& reply) {
    const std::size_t open = reply.find('"');
    if (open == std::string::npos)
        return std::nullopt;
    std::string folder;
    for (std::size_t i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != '"') {
            folder.push_back(reply[i]);
        } else if (i + 1 < reply.size() && reply[i + 1] == '"') {
            // Two quotes in a row stand for one and both are consumed; a single quote ends the
            // folder.
            folder.push_back('"');
            ++i;
        } else {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace quodex
