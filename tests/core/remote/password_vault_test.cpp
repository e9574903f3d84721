#include "remote/password_vault.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "temp_dir.h"

namespace quodex {
namespace {

namespace fs = std::filesystem;

using Folder = testing::TempDir;

using testing::ReadFile;
using testing::WriteFile;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::string ProtectOrEmpty(PasswordVault& vault, const std::string& password) {
    Result<std::string> stored = vault.Protect("work", password);
    EXPECT_TRUE(stored) << stored.error();
    return stored.value_or("");
}

TEST(PasswordVault, RoundTripsPasswords) {
    Folder dir;
    PasswordVault vault(dir.Path(), SecretStoreUse::Never);
    const std::string cases[] = {"",
                                 "s3cret",
                                 "p\xC3\xA4ss \xE2\x82\xAC",
                                 "a = b == c ",
                                 std::string("nul\0inside", 10),
                                 std::string(1000, 'x')};
    for (const std::string& password : cases) {
        const std::string stored = ProtectOrEmpty(vault, password);
        Result<std::string> revealed = vault.Reveal("work", stored);
        ASSERT_TRUE(revealed) << revealed.error();
        EXPECT_EQ(revealed.value(), password);
        EXPECT_EQ(stored.empty(), password.empty());
    }
}

TEST(PasswordVault, ProtectedValueHidesThePasswordAndDiffersEachTime) {
    Folder dir;
    PasswordVault vault(dir.Path(), SecretStoreUse::Never);
    const std::string first = ProtectOrEmpty(vault, "hunter22");
    const std::string second = ProtectOrEmpty(vault, "hunter22");

    EXPECT_EQ(first.rfind("enc1:", 0), 0u) << first;
    EXPECT_EQ(first.find("hunter22"), std::string::npos);
    EXPECT_EQ(first.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(PasswordVault::IsProtected(first));
    EXPECT_NE(first, second);
}

TEST(PasswordVault, KeyFileIsMadeOnceAndSharedByLaterVaults) {
    Folder dir;
    const std::string ftp = dir.Path() + "FTP/";
    const std::string stored = [&] {
        PasswordVault vault(ftp, SecretStoreUse::Never);
        return ProtectOrEmpty(vault, "shared");
    }();
    const std::string keyFile = ftp + "ftp.key";
    const std::string key = ReadFile(keyFile);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    EXPECT_EQ(ModeOf(ftp), 0700u);

    PasswordVault later(ftp, SecretStoreUse::Never);
    Result<std::string> revealed = later.Reveal("work", stored);
    ASSERT_TRUE(revealed) << revealed.error();
    EXPECT_EQ(revealed.value(), "shared");
    ProtectOrEmpty(later, "another");
    EXPECT_EQ(ReadFile(keyFile), key);
    EXPECT_EQ(std::distance(fs::directory_iterator(ftp), fs::directory_iterator()), 1);
}

TEST(PasswordVault, UnprotectedValuesAreTakenAsTheyAre) {
    Folder dir;
    PasswordVault vault(dir.Path(), SecretStoreUse::Never);
    for (const std::string plain : {"", "old plain password", "keyring", "ENC1:abcd", " enc1:x"}) {
        EXPECT_FALSE(PasswordVault::IsProtected(plain)) << plain;
        Result<std::string> revealed = vault.Reveal("work", plain);
        ASSERT_TRUE(revealed) << revealed.error();
        EXPECT_EQ(revealed.value(), plain);
    }
    EXPECT_TRUE(PasswordVault::IsProtected("keyring:work"));
    EXPECT_FALSE(fs::exists(dir.Path() + "ftp.key"));
}

TEST(PasswordVault, AlteredOrForeignValueDoesNotMatchTheKey) {
    Folder dir;
    Folder other;
    PasswordVault vault(dir.Path(), SecretStoreUse::Never);
    PasswordVault otherVault(other.Path(), SecretStoreUse::Never);
    const std::string stored = ProtectOrEmpty(vault, "secret");  // 34 bytes: last group padded
    const std::size_t first = std::string("enc1:").size();
    const std::size_t padding = stored.find('=');
    ASSERT_NE(padding, std::string::npos);

    // Flipping the lowest bit of a digit; before the padding that bit is a spare one.
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::string> bad;
    for (std::size_t at : {first, (first + padding) / 2, padding - 1}) {
        std::string changed = stored;
        changed[at] = digits[digits.find(changed[at]) ^ 1];
        bad.push_back(changed);
    }
    bad.push_back(stored.substr(0, stored.size() - 4));
    bad.push_back("enc1:");
    bad.push_back("enc1:not base64!");
    bad.push_back(ProtectOrEmpty(otherVault, "secret"));

    const std::string expected =
        "The password of the FTP account work could not be read: the key "
        "file " +
        dir.Path() + "ftp.key does not match it";
    for (const std::string& value : bad) {
        Result<std::string> revealed = vault.Reveal("work", value);
        ASSERT_FALSE(revealed) << value;
        EXPECT_EQ(revealed.error(), expected);
    }
}

TEST(PasswordVault, UnusableKeyFileFailsNamingItAndIsKept) {
    struct Case {
        const char* what;
        void (*make)(const std::string& keyFile);
    };
    const Case cases[] = {
        {"short", [](const std::string& keyFile) { WriteFile(keyFile, std::string(31, 'k')); }},
        {"long", [](const std::string& keyFile) { WriteFile(keyFile, std::string(33, 'k')); }},
        {"empty", [](const std::string& keyFile) { WriteFile(keyFile, ""); }},
        {"link",
         [](const std::string& keyFile) {
             WriteFile(keyFile + ".real", std::string(32, 'k'));
             fs::create_symlink(keyFile + ".real", keyFile);
         }},
        {"folder", [](const std::string& keyFile) { fs::create_directory(keyFile); }},
    };
    for (const Case& c : cases) {
        Folder dir;
        const std::string keyFile = dir.Path() + "ftp.key";
        c.make(keyFile);
        const std::string before = fs::is_regular_file(keyFile) ? ReadFile(keyFile) : "";
        PasswordVault vault(dir.Path(), SecretStoreUse::Never);

        Result<std::string> stored = vault.Protect("work", "secret");
        ASSERT_FALSE(stored) << c.what;
        EXPECT_NE(stored.error().find(keyFile), std::string::npos) << stored.error();
        Result<std::string> revealed = vault.Reveal("work", "enc1:AAAA");
        ASSERT_FALSE(revealed) << c.what;
        EXPECT_NE(revealed.error().find(keyFile), std::string::npos) << revealed.error();
        const std::string after = fs::is_regular_file(keyFile) ? ReadFile(keyFile) : "";
        EXPECT_EQ(after, before) << c.what;
    }
}

TEST(PasswordVault, SecretStoreValueOrMissingKeyFileFails) {
    Folder dir;
    PasswordVault vault(dir.Path(), SecretStoreUse::Never);
    Result<std::string> revealed = vault.Reveal("work", "keyring:home");
    ASSERT_FALSE(revealed);
    EXPECT_EQ(revealed.error(),
              "The password of the FTP account home is not in the desktop's secret store");

    Result<std::string> missingKey = vault.Reveal("work", ProtectOrEmpty(vault, "x"));
    ASSERT_TRUE(missingKey) << missingKey.error();
    fs::remove(dir.Path() + "ftp.key");
    missingKey = vault.Reveal("work", "enc1:AAAA");
    ASSERT_FALSE(missingKey);
    EXPECT_NE(missingKey.error().find(dir.Path() + "ftp.key is missing"), std::string::npos);
}

TEST(PasswordVault, EnvironmentCanTurnTheSecretStoreOff) {
    const char* previous = std::getenv("QUODEX_SECRET_STORE");
    const std::string saved = previous ? previous : "";
    ::setenv("QUODEX_SECRET_STORE", "off", 1);
    EXPECT_EQ(SecretStoreUseFromEnvironment(), SecretStoreUse::Never);
    ::setenv("QUODEX_SECRET_STORE", "on", 1);
    EXPECT_EQ(SecretStoreUseFromEnvironment(), SecretStoreUse::WhenOffered);
    ::unsetenv("QUODEX_SECRET_STORE");
    EXPECT_EQ(SecretStoreUseFromEnvironment(), SecretStoreUse::WhenOffered);
    if (previous)
        ::setenv("QUODEX_SECRET_STORE", saved.c_str(), 1);
}

}  // namespace
}  // namespace quodex
