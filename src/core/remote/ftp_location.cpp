#include "remote/ftp_location.h"

#include <charconv>

#include "common/hex_digit.h"
#include "remote/remote_names.h"

namespace quodex {
namespace {

Result<std::string> Decoded(const std::string& text, const std::string& what) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
            return Failure{"The " + what + " \"" + text + "\" holds a bad %-escape"};
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return Failure{"The " + what + " \"" + text + "\" holds a bad %-escape"};
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    if (Status clean = CheckRemoteName(out); !clean)
        return Failure{"The " + what + " holds a line break or NUL byte"};
    return out;
}

}  // namespace

Result<int> ParseFtpPort(const std::string& text) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    if (text.empty() || error != std::errc() || stop != end || port < 1 || port > 65535)
        return Failure{"The port \"" + text + "\" is not a number from 1 to 65535"};
    return port;
}

Result<FtpLocation> ParseFtpUrl(const std::string& url) {
    const std::string scheme = "ftp://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return Failure{"\"" + url + "\" is not an ftp:// URL"};
    const std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    FtpLocation location;
    std::string hostPort = authority;
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string userInfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
        const std::size_t colon = userInfo.find(':');
        Result<std::string> user = Decoded(userInfo.substr(0, colon), "user name");
        if (!user)
            return user.failure();
        location.endpoint.user = user.value();
        if (colon != std::string::npos) {
            Result<std::string> password = Decoded(userInfo.substr(colon + 1), "password");
            if (!password)
                return password.failure();
            location.endpoint.password = password.value();
        }
    } else {
        location.endpoint.user = "anonymous";
    }
    std::string host = hostPort;
    std::string port;
    bool hasPort = false;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const std::size_t close = hostPort.find(']');
        if (close == std::string::npos)
            return Failure{"\"" + url + "\" has a bad host"};
        host = hostPort.substr(1, close - 1);
        if (close + 1 < hostPort.size()) {
            if (hostPort[close + 1] != ':')
                return Failure{"\"" + url + "\" has a bad host"};
            port = hostPort.substr(close + 2);
            hasPort = true;
        }
    } else if (const std::size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
        hasPort = true;
    }
    if (host.empty())
        return Failure{"\"" + url + "\" names no host"};
    location.endpoint.host = host;
    if (hasPort) {
        Result<int> number = ParseFtpPort(port);
        if (!number)
            return number.failure();
        location.endpoint.port = number.value();
    }
    Result<std::string> decoded = Decoded(path, "path");
    if (!decoded)
        return decoded.failure();
    location.path = decoded.value();
    return location;
}

Result<std::string> ParseBareFtpPath(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return Failure{"\"" + path + "\" is not a path starting with /"};
    return Decoded(path.substr(1), "path");
}

}  // namespace quodex
