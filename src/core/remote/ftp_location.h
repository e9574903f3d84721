#pragma once

#include <string>

#include "common/result.h"
#include "remote/ftp_client.h"

namespace quodex {

// Where a batch command works: the server to log in to and the path there.
struct FtpLocation {
    FtpEndpoint endpoint;
    // Relative to the folder the login starts in, unless it starts with "/" (a URL's path
    // written with "%2F" first).
    std::string path;
};

// A port box or URL port: a whole number from 1 to 65535.
Result<int> ParseFtpPort(const std::string& text);

// ftp://USER[:PASSWORD]@HOST[:PORT]/PATH, user, password and path percent-encoded. A
// failure names what is wrong (a port that is not a number among them).
Result<FtpLocation> ParseFtpUrl(const std::string& url);

// A bare "/PATH" given with an account: the path after its first "/", percent-decoded.
Result<std::string> ParseBareFtpPath(const std::string& path);

}  // namespace quodex
