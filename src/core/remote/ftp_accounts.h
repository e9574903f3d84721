#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "remote/password_vault.h"

namespace quodex {

inline constexpr const char* kAccountNameMissingText = "You must enter an account name first";

// What an account file holds, the password readable.
struct FtpAccount {
    std::string host;
    std::string port;
    std::string user;
    std::string password;
    // Explicit FTPS required ("TLS=1").
    bool tls = false;
};

// The FTP accounts: "ftpaccount.lst" in the FTP folder lists name=path lines in the order the
// accounts were first saved; each account's file "acc<n>.fac" holds HOST=, PORT=, USER=, PASS=
// (and TLS=) lines, keys in any order and case, a missing key read as empty. Passwords are
// stored through the vault. Account files and the list are written with mode 0600.
class FtpAccounts {
  public:
    // ftpFolder ends with the separator.
    FtpAccounts(std::string ftpFolder, PasswordVault& vault);

    // Reads the list; no list file is no accounts.
    Status Load();
    std::vector<std::string> Names() const;
    // The listed name equal to name without regard to case.
    std::optional<std::string> Find(const std::string& name) const;

    // The account's file, its password revealed.
    Result<FtpAccount> Read(const std::string& name) const;
    // Saves the account under name with every "=" removed (the name answered); a new name is
    // appended to the list and gets the next account file.
    Result<std::string> Save(const std::string& name, const FtpAccount& account);

    // name without "=" and line breaks.
    static std::string CleanName(const std::string& name);
    // The file an account's lines are read from and written to. Only the listed path's file
    // name counts, inside the FTP folder, so a list edited by hand cannot make the program
    // write elsewhere (and lists written on Windows, with "\", still load).
    std::string AccountFile(const std::string& listedPath) const;

  private:
    Status WriteList() const;

    struct Entry {
        std::string name;
        std::string path;
    };
    std::string folder_;
    PasswordVault& vault_;
    std::vector<Entry> entries_;
};

// The account file's lines as written: CR LF after each.
std::string AccountFileText(const FtpAccount& account, const std::string& storedPassword);

}  // namespace quodex
