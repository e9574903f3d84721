#include "remote/password_vault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "common/file_error.h"

namespace quodex {
namespace {

constexpr const char* kKeyringPrefix = "keyring:";
constexpr const char* kEncryptedPrefix = "enc1:";
constexpr const char* kKeyFileName = "ftp.key";
constexpr const char* kSecretsName = "org.freedesktop.secrets";
// Ties each value to this purpose: nothing else sealed with the same key passes as a password.
constexpr const char* kAssociatedData = "quodex ftp password";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr int kBusTimeoutMs = 1000;
// Far above any password; keeps every length within OpenSSL's int arguments.
constexpr std::size_t kMaxPassword = 1 << 20;

using Bytes = std::vector<unsigned char>;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Key material that is wiped however the scope ends.
struct Key {
    unsigned char bytes[kKeySize] = {};
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

Status ReadKey(const std::string& path, Key& key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            return Failure{"The key file " + path + " is not a regular file owned by you"};
        return Failure{SystemErrorText(path, errno)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return Failure{SystemErrorText(path, err)};
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return Failure{"The key file " + path + " is not a regular file owned by you"};
    }
    std::size_t got = 0;
    unsigned char extra = 0;
    bool overlong = false;
    while (got < kKeySize) {
        const ssize_t n = ::read(fd, key.bytes + got, kKeySize - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Failure{SystemErrorText(path, err)};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got == kKeySize) {
        ssize_t n;
        do {
            n = ::read(fd, &extra, 1);
        } while (n < 0 && errno == EINTR);
        overlong = n != 0;
    }
    ::close(fd);
    if (got != kKeySize || overlong)
        return Failure{"The key file " + path + " does not hold a key of 32 bytes"};
    return Succeeded();
}

Status WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{std::strerror(errno)};
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return Succeeded();
}

// Writes a fresh key to path, which must not exist; EEXIST in the failure means another
// process got there first.
Status WriteNewKey(const std::string& path, const Key& key, int& err) {
    err = 0;
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        err = errno;
        return Failure{SystemErrorText(path, err)};
    }
    Status written = WriteAll(fd, key.bytes, kKeySize);
    if (written && ::fsync(fd) != 0)
        written = Failure{std::strerror(errno)};
    if (::close(fd) != 0 && written)
        written = Failure{std::strerror(errno)};
    if (!written) {
        ::unlink(path.c_str());
        return Failure{path + ": " + written.error()};
    }
    return Succeeded();
}

void SyncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The key is written under a private name and linked into place, so a reader never sees a
// half-written key file and a crash never leaves an empty one that would lock the user out.
Status CreateKey(const std::string& folder, const std::string& path, Key& key) {
    if (RAND_bytes(key.bytes, static_cast<int>(kKeySize)) != 1)
        return Failure{"No random bytes are available to make the key file " + path};
    unsigned char suffix[8];
    if (RAND_bytes(suffix, sizeof suffix) != 1)
        return Failure{"No random bytes are available to make the key file " + path};
    std::string temporary = path + ".new";
    for (unsigned char c : suffix)
        temporary += "0123456789abcdef"[c % 16];

    int err = 0;
    if (Status written = WriteNewKey(temporary, key, err); !written)
        return written;
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int linkErr = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) {
        SyncFolder(folder);
        return Succeeded();
    }
    if (linkErr == EEXIST)
        return ReadKey(path, key);
    if (linkErr != EPERM && linkErr != ENOTSUP && linkErr != EOPNOTSUPP && linkErr != ENOSYS)
        return Failure{SystemErrorText(path, linkErr)};

    // A file system without hard links: create the key file directly.
    if (Status written = WriteNewKey(path, key, err); !written)
        return err == EEXIST ? ReadKey(path, key) : written;
    SyncFolder(folder);
    return Succeeded();
}

Status LoadOrCreateKey(const std::string& folder, const std::string& path, Key& key) {
    if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure{SystemErrorText(folder, errno)};
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return ReadKey(path, key);
    if (errno != ENOENT)
        return Failure{SystemErrorText(path, errno)};
    return CreateKey(folder, path, key);
}

std::string ToBase64(const Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

bool FromBase64(const std::string& text, Bytes& bytes) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > INT_MAX / 2)
        return false;
    bytes.assign(text.size() / 4 * 3, 0);
    const int decoded =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (decoded < 0)
        return false;
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    // The decoder skips stray blanks and the spare bits of the last group; only the spelling
    // Protect writes is accepted, so no altered character goes unnoticed.
    return ToBase64(bytes) == text;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* AssociatedData() {
    return reinterpret_cast<const unsigned char*>(kAssociatedData);
}
int AssociatedDataSize() {
    return static_cast<int>(std::strlen(kAssociatedData));
}

// nonce || ciphertext || tag, or an empty vector when OpenSSL fails.
Bytes Encrypt(const Key& key, const std::string& password) {
    Bytes sealed(kNonceSize + password.size() + kTagSize);
    unsigned char* nonce = sealed.data();
    unsigned char* cipher = nonce + kNonceSize;
    unsigned char* tag = cipher + password.size();
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    const bool ok =
        context && RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1 &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize),
                            nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.bytes, nonce) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, AssociatedData(),
                          AssociatedDataSize()) == 1 &&
        EVP_EncryptUpdate(context.get(), cipher, &length,
                          reinterpret_cast<const unsigned char*>(password.data()),
                          static_cast<int>(password.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), cipher + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) ==
            1;
    if (!ok)
        return {};
    return sealed;
}

bool Decrypt(const Key& key, Bytes& sealed, std::string& password) {
    if (sealed.size() < kNonceSize + kTagSize)
        return false;
    const std::size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
    unsigned char* nonce = sealed.data();
    unsigned char* cipher = nonce + kNonceSize;
    unsigned char* tag = cipher + cipherSize;
    password.assign(cipherSize, '\0');
    unsigned char* plain = reinterpret_cast<unsigned char*>(password.data());
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int written = 0;
    const bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize),
                            nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.bytes, nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, AssociatedData(),
                          AssociatedDataSize()) == 1 &&
        (cipherSize == 0 || EVP_DecryptUpdate(context.get(), plain, &written, cipher,
                                              static_cast<int>(cipherSize)) == 1) &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) ==
            1 &&
        EVP_DecryptFinal_ex(context.get(), plain + written, &length) == 1;
    if (!ok) {
        OPENSSL_cleanse(password.data(), password.size());
        password.clear();
    }
    return ok;
}

const SecretSchema* FtpSchema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "org.quodex.FtpPassword";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0].name = "account";
        made.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return made;
    }();
    return &schema;
}

bool BusOffersSecrets(GDBusConnection* bus) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", kSecretsName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    if (owned)
        return true;

    reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                        G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                        kBusTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    GVariant* names = g_variant_get_child_value(reply, 0);
    gsize count = 0;
    const gchar** list = g_variant_get_strv(names, &count);
    bool activatable = false;
    for (gsize i = 0; i < count && !activatable; ++i)
        activatable = std::strcmp(list[i], kSecretsName) == 0;
    g_free(list);
    g_variant_unref(names);
    g_variant_unref(reply);
    return activatable;
}

bool SecretStoreAvailable() {
    static const bool available = [] {
        // Without a session address glib would try to autolaunch a bus; never start one.
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!address || !*address || StartsWith(address, "autolaunch:"))
            return false;
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            g_clear_error(&error);
            return false;
        }
        const bool offered = BusOffersSecrets(bus);
        g_object_unref(bus);
        return offered;
    }();
    return available;
}

bool StoreInSecretStore(const std::string& account, const std::string& password) {
    const std::string label = "Quodex FTP account " + account;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(FtpSchema(), SECRET_COLLECTION_DEFAULT,
                                                       label.c_str(), password.c_str(), nullptr,
                                                       &error, "account", account.c_str(), nullptr);
    g_clear_error(&error);
    return stored;
}

}  // namespace

PasswordVault::PasswordVault(std::string ftpFolder, SecretStoreUse use)
    : ftpFolder_(std::move(ftpFolder)), use_(use) {}

Result<std::string> PasswordVault::Protect(const std::string& account,
                                           const std::string& password) {
    if (password.empty())
        return std::string();
    // The store keeps C strings; a password with a NUL byte goes to the key file whole.
    if (use_ == SecretStoreUse::WhenOffered && password.find('\0') == std::string::npos &&
        SecretStoreAvailable() && StoreInSecretStore(account, password))
        return kKeyringPrefix + account;

    if (password.size() > kMaxPassword)
        return Failure{"The password of the FTP account " + account + " is too long"};
    const std::string path = ftpFolder_ + kKeyFileName;
    Key key;
    if (Status loaded = LoadOrCreateKey(ftpFolder_, path, key); !loaded)
        return loaded.failure();
    const Bytes sealed = Encrypt(key, password);
    if (sealed.empty())
        return Failure{"The password of the FTP account " + account + " could not be encrypted"};
    return kEncryptedPrefix + ToBase64(sealed);
}

Result<std::string> PasswordVault::Reveal(const std::string& account, const std::string& stored) {
    if (StartsWith(stored, kKeyringPrefix)) {
        const std::string name = stored.substr(std::strlen(kKeyringPrefix));
        const Failure absent{"The password of the FTP account " + name +
                             " is not in the desktop's secret store"};
        if (use_ != SecretStoreUse::WhenOffered || !SecretStoreAvailable())
            return absent;
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(FtpSchema(), nullptr, &error, "account",
                                                   name.c_str(), nullptr);
        g_clear_error(&error);
        if (!found)
            return absent;
        std::string password(found);
        secret_password_free(found);
        return password;
    }
    if (!StartsWith(stored, kEncryptedPrefix))
        return stored;

    const std::string path = ftpFolder_ + kKeyFileName;
    const std::string unreadable =
        "The password of the FTP account " + account + " could not be read: the key file " + path;
    Key key;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        return Failure{unreadable + " is missing"};
    if (Status loaded = ReadKey(path, key); !loaded)
        return loaded.failure();
    Bytes sealed;
    std::string password;
    if (!FromBase64(stored.substr(std::strlen(kEncryptedPrefix)), sealed) ||
        !Decrypt(key, sealed, password))
        return Failure{unreadable + " does not match it"};
    return password;
}

bool PasswordVault::IsProtected(const std::string& stored) {
    return StartsWith(stored, kKeyringPrefix) || StartsWith(stored, kEncryptedPrefix);
}

SecretStoreUse SecretStoreUseFromEnvironment() {
    const char* setting = std::getenv("QUODEX_SECRET_STORE");
    if (setting && std::strcmp(setting, "off") == 0)
        return SecretStoreUse::Never;
    return SecretStoreUse::WhenOffered;
}

}  // namespace quodex
