#pragma once

#include <string>

namespace quodex {

// Where a document opened over FTP lives. The password is kept in memory only and never
// written anywhere by the record.
struct TRemoteFile {
    std::string Host;
    int Port = 0;
    std::string User;
    std::string Password;
    std::string Dir;
    std::string File;
};

}  // namespace quodex
