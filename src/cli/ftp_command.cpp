// quodex-cli ftp: the FTP client for batch use.

#include <cstdio>

#include "app/path_names.h"
#include "app/program_folder.h"
#include "app/progress_throttle.h"
#include "commands.h"
#include "console_interaction.h"
#include "remote/curl_ftp_client.h"
#include "remote/ftp_accounts.h"
#include "remote/ftp_listing.h"
#include "remote/ftp_location.h"
#include "remote/ftp_transfer.h"
#include "remote/remote_names.h"

namespace quodex::cli {
namespace {

constexpr const char* kFtpUsage =
    "usage: quodex-cli ftp [--account NAME] [--ascii] [--passive] [--tls] COMMAND ...\n"
    "  list URL/ | get URL [LOCAL] | put LOCAL URL | mkdir URL | rmdir URL | rm URL |\n"
    "  rename URL NEWNAME\n"
    "  URL is ftp://USER[:PASSWORD]@HOST[:PORT]/PATH, or /PATH with --account NAME";

// Where the command works: a URL, or an account's server with a bare path.
FtpLocation LocationOf(const std::string& text, const std::optional<std::string>& account, bool tls,
                       bool passive) {
    FtpLocation location;
    if (account) {
        PasswordVault vault(ProgramFolder() + "FTP/", SecretStoreUseFromEnvironment());
        FtpAccounts accounts(ProgramFolder() + "FTP/", vault);
        if (Status loaded = accounts.Load(); !loaded)
            throw UsageError{loaded.error()};
        Result<FtpAccount> read = accounts.Read(*account);
        if (!read)
            throw UsageError{read.error()};
        Result<int> port = ParseFtpPort(read.value().port.empty() ? "21" : read.value().port);
        if (!port)
            throw UsageError{port.error()};
        Result<std::string> path = ParseBareFtpPath(text);
        if (!path)
            throw UsageError{path.error()};
        location.endpoint = {read.value().host,     port.value(),     read.value().user,
                             read.value().password, read.value().tls, false};
        location.path = path.value();
    } else {
        Result<FtpLocation> url = ParseFtpUrl(text);
        if (!url)
            throw UsageError{url.error()};
        location = url.value();
    }
    location.endpoint.tls = location.endpoint.tls || tls;
    location.endpoint.passive = passive;
    return location;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "quodex-cli ftp: %s\n", text.c_str());
    return 1;
}

}  // namespace

int RunFtp(ArgumentList& args, const EngineDefaults&) {
    const std::optional<std::string> account = args.TakeValue("--account");
    const FtpTransferType type =
        args.TakeFlag("--ascii") ? FtpTransferType::Ascii : FtpTransferType::Binary;
    const bool passive = args.TakeFlag("--passive");
    const bool tls = args.TakeFlag("--tls");
    std::vector<std::string> rest = args.Rest();
    if (rest.empty())
        throw UsageError{kFtpUsage};
    for (const std::string& word : rest)
        if (word.rfind("--", 0) == 0)
            throw UsageError{"unknown option '" + word + "'\n" + kFtpUsage};
    const std::string command = rest[0];
    auto expect = [&](std::size_t least, std::size_t most) {
        if (rest.size() < least + 1 || rest.size() > most + 1)
            throw UsageError{kFtpUsage};
    };
    std::string where;
    if (command == "list" || command == "get" || command == "mkdir" || command == "rmdir" ||
        command == "rm") {
        expect(1, command == "get" ? 2 : 1);
        where = rest[1];
    } else if (command == "put") {
        expect(2, 2);
        where = rest[2];
    } else if (command == "rename") {
        expect(2, 2);
        where = rest[1];
        if (rest[2].empty() || rest[2].find('/') != std::string::npos)
            throw UsageError{"the new name is a name in the same folder, without \"/\""};
    } else {
        throw UsageError{"unknown ftp command '" + command + "'\n" + kFtpUsage};
    }
    const FtpLocation location = LocationOf(where, account, tls, passive);

    CurlFtpClient client;
    if (Status connected = client.Connect(location.endpoint); !connected)
        return Fail(connected.error());
    const std::string path = RemotePath(client.CurrentFolder(), location.path);
    StatusLineConsole ui(stderr, false);
    ProgressThrottle progress(ui);
    Status done = Succeeded();
    if (command == "list") {
        if (!location.path.empty())
            done = client.ChangeFolder(path);
        if (done) {
            Result<std::vector<std::string>> lines = client.List();
            if (!lines)
                return Fail(lines.error());
            for (const std::string& line : lines.value())
                if (std::optional<FtpListEntry> entry = ParseListingLine(line))
                    std::printf("%c\t%lld\t%s\n", entry->folder ? 'd' : 'f',
                                static_cast<long long>(entry->bytes), entry->name.c_str());
        }
    } else if (command == "get") {
        std::string local;
        if (rest.size() == 3) {
            local = rest[2];
        } else {
            std::optional<std::string> name = SafeLocalName(path);
            if (!name)
                return Fail("\"" + path + "\" names no file to download");
            local = ProgramFolder() + "FTP/Files/" + *name;
        }
        done = DownloadFile(client, path, local, type, 0, progress);
    } else if (command == "put") {
        std::string remote = path;
        if (location.path.empty() || location.path.back() == '/')
            remote = RemotePath(path, BaseName(rest[1]));
        done = UploadFile(client, rest[1], remote, type, progress);
    } else if (command == "mkdir") {
        done = client.MakeFolder(path);
    } else if (command == "rmdir") {
        done = client.RemoveFolder(path);
    } else if (command == "rm") {
        done = client.DeleteFile(path);
    } else {
        done = client.Rename(path, RemotePath(RemoteParent(path), rest[2]));
    }
    ui.EndProgress();
    client.Disconnect();
    if (std::fflush(stdout) != 0)
        return Fail("standard output could not be written");
    return done ? 0 : Fail(done.error());
}

}  // namespace quodex::cli
