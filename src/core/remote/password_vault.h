#pragma once

#include <string>

#include "common/result.h"

namespace quodex {

// Whether the desktop's secret store may be used at all. Tests and machines without a desktop
// session keep passwords in the key file only.
enum class SecretStoreUse { WhenOffered, Never };

// Keeps FTP passwords out of the account files in readable form. A password goes to the
// desktop's secret store (libsecret) when a session offers one, and the account file holds
// "keyring:<account>"; otherwise it is encrypted with AES-256-GCM under a per-user key file in
// the FTP folder ("ftp.key", 32 random bytes, mode 0600, made on first use) and the account
// file holds "enc1:" followed by the Base64 of nonce, ciphertext and tag.
// A value in neither form is a password written readable by an older version: it is taken as
// it is, and the next save stores it protected.
class PasswordVault {
  public:
    // ftpFolder is the program's "FTP/" folder, ending with the separator.
    explicit PasswordVault(std::string ftpFolder, SecretStoreUse use = SecretStoreUse::WhenOffered);

    // The "PASS=" value that keeps password for account. An empty password is kept as "".
    Result<std::string> Protect(const std::string& account, const std::string& password);
    // The password a "PASS=" value holds.
    Result<std::string> Reveal(const std::string& account, const std::string& stored);

    // stored is in one of the protected forms.
    static bool IsProtected(const std::string& stored);

  private:
    std::string ftpFolder_;
    SecretStoreUse use_;
};

// The secret store is used unless QUODEX_SECRET_STORE=off is set, or no desktop session bus
// offers it.
SecretStoreUse SecretStoreUseFromEnvironment();

}  // namespace quodex
