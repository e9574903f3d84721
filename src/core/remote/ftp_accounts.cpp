#include "remote/ftp_accounts.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/ascii_case.h"
#include "app/text_file.h"
#include "common/file_error.h"

namespace quodex {
namespace {

constexpr const char* kListName = "ftpaccount.lst";

Status Write(const std::string& path, const std::string& text) {
    if (Status written = ReplaceFileContents(path, text); !written)
        return written;
    if (::chmod(path.c_str(), 0600) != 0)
        return Failure{SystemErrorText(path, errno)};
    return Succeeded();
}

bool Missing(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

FtpAccounts::FtpAccounts(std::string ftpFolder, PasswordVault& vault)
    : folder_(std::move(ftpFolder)), vault_(vault) {}

std::string FtpAccounts::CleanName(const std::string& name) {
    std::string clean;
    for (char c : name)
        if (c != '=' && c != '\r' && c != '\n')
            clean.push_back(c);
    return clean;
}

std::string FtpAccounts::AccountFile(const std::string& listedPath) const {
    const std::size_t cut = listedPath.find_last_of("/\\");
    std::string name = cut == std::string::npos ? listedPath : listedPath.substr(cut + 1);
    if (name.empty() || name == "." || name == "..")
        name = "acc.fac";
    return folder_ + name;
}

Status FtpAccounts::Load() {
    entries_.clear();
    const std::string path = folder_ + kListName;
    if (Missing(path))
        return Succeeded();
    Result<std::string> text = ReadWholeFile(path);
    if (!text)
        return text.failure();
    for (const std::string& line : SplitTextLines(text.value())) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        entries_.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return Succeeded();
}

std::vector<std::string> FtpAccounts::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

std::optional<std::string> FtpAccounts::Find(const std::string& name) const {
    for (const Entry& entry : entries_)
        if (EqualsIgnoreCase(entry.name, name))
            return entry.name;
    return std::nullopt;
}

Result<FtpAccount> FtpAccounts::Read(const std::string& name) const {
    const Entry* found = nullptr;
    for (const Entry& entry : entries_)
        if (EqualsIgnoreCase(entry.name, name))
            found = &entry;
    if (!found)
        return Failure{"There is no FTP account named " + name};
    Result<std::string> text = ReadWholeFile(AccountFile(found->path));
    if (!text)
        return text.failure();
    FtpAccount account;
    std::string stored;
    for (const std::string& line : SplitTextLines(text.value())) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = UpperAscii(line.substr(0, equals));
        const std::string value = line.substr(equals + 1);
        if (key == "HOST")
            account.host = value;
        else if (key == "PORT")
            account.port = value;
        else if (key == "USER")
            account.user = value;
        else if (key == "PASS")
            stored = value;
        else if (key == "TLS")
            account.tls = value == "1";
    }
    Result<std::string> password = vault_.Reveal(found->name, stored);
    if (!password)
        return password.failure();
    account.password = password.value();
    return account;
}

std::string AccountFileText(const FtpAccount& account, const std::string& storedPassword) {
    std::string text = "HOST=" + account.host + "\r\nPORT=" + account.port +
                       "\r\nUSER=" + account.user + "\r\nPASS=" + storedPassword + "\r\n";
    if (account.tls)
        text += "TLS=1\r\n";
    return text;
}

Result<std::string> FtpAccounts::Save(const std::string& typedName, const FtpAccount& account) {
    const std::string name = CleanName(typedName);
    if (name.empty())
        return Failure{kAccountNameMissingText};
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure{SystemErrorText(folder_, errno)};
    Entry* entry = nullptr;
    for (Entry& listed : entries_)
        if (EqualsIgnoreCase(listed.name, name))
            entry = &listed;
    if (!entry) {
        // The account's number is the line it gets; one taken by a hand-edited list moves on.
        std::size_t n = entries_.size();
        auto taken = [&](std::size_t k) {
            const std::string file = folder_ + "acc" + std::to_string(k) + ".fac";
            for (const Entry& listed : entries_)
                if (AccountFile(listed.path) == file)
                    return true;
            return false;
        };
        while (taken(n))
            ++n;
        entries_.push_back({name, folder_ + "acc" + std::to_string(n) + ".fac"});
        entry = &entries_.back();
    }
    Result<std::string> stored = vault_.Protect(entry->name, account.password);
    if (!stored)
        return stored.failure();
    if (Status written = Write(AccountFile(entry->path), AccountFileText(account, stored.value()));
        !written)
        return written.failure();
    if (Status written = WriteList(); !written)
        return written.failure();
    return entry->name;
}

Status FtpAccounts::WriteList() const {
    std::string text;
    for (const Entry& entry : entries_)
        text += entry.name + "=" + entry.path + "\r\n";
    return Write(folder_ + kListName, text);
}

}  // namespace quodex
