/*
 * Runs FTP commands and transfers over one libcurl easy handle, keeping the remote folder on the
 * client side. Public operations check their input, fill an Exchange and pass it to Perform, which
 * sets up the handle afresh, runs it and turns the outcome into a Status. While curl runs, the
 * static callbacks receive the Exchange as user data and record replies, listing bytes and the
 * reasons for stopping. Connect must come first, as it stores the endpoint that later calls build
 * their URLs and logins from. Paths sent to the server are built from folder_, which changes only
 * in Connect, Disconnect and Quote.
 */
#include "remote/curl_ftp_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>

#include "common/file_error.h"
#include "remote/remote_names.h"

namespace quodex {

// One run of Perform: the caller fills the first group of fields, Perform and the callbacks the
// rest. The pointers and the descriptor are borrowed and must outlive the run. At most one of
// listing, out and uploadFd is meant to be set, since Perform takes the first it finds; with none
// set, only the quote commands run.
struct CurlFtpClient::Exchange {
    // The remote path the URL names; empty for an operation of quote commands alone.
    std::string path;
    bool listFolder = false;
    std::vector<std::string> quotes;
    std::string* listing = nullptr;
    OutputWriter* out = nullptr;
    int uploadFd = -1;
    std::int64_t uploadSize = 0;
    std::string localPath;
    FtpTransferType type = FtpTransferType::Binary;
    FtpTransferEvents* events = nullptr;

    // Set by Perform so that OnReply can pass server lines to Tell.
    const CurlFtpClient* client = nullptr;
    std::vector<std::string> replies;
    std::string pendingReply;
    // The callbacks can only tell curl to stop, so the actual reason waits here until Perform
    // builds the failure.
    std::string writeError;
    int readErrno = 0;
    bool begun = false;
    bool cancelled = false;
    // Starts at -1 so that a first count of 0 still differs and is reported.
    std::int64_t lastBytes = -1;
};

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kReplyTimeoutSeconds = 120;

// Global set-up must happen once per process, even when several clients are created on different
// threads.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Exchange = CurlFtpClient::Exchange;

// Collects reply bytes until a line is complete, so a line split over two calls is still stored
// whole: "220 He" then "llo\r\n" gives "220 Hello". Returning fewer bytes than were given would
// make curl abort.
std::size_t OnReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto& x = *static_cast<Exchange*>(user);
    const std::size_t bytes = size * count;
    x.pendingReply.append(data, bytes);
    std::size_t end;
    while ((end = x.pendingReply.find('\n')) != std::string::npos) {
        std::string line = x.pendingReply.substr(0, end);
        x.pendingReply.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (x.client)
            x.client->Tell(line);
        x.replies.push_back(std::move(line));
    }
    return bytes;
}

std::size_t OnListing(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Exchange*>(user)->listing->append(data, size * count);
    return size * count;
}

std::size_t OnDownload(char* data, std::size_t size, std::size_t count, void* user) {
    auto& x = *static_cast<Exchange*>(user);
    // An exception must not pass through curl's C frames. The text is kept and 0 returned, which
    // curl takes as a write error that ends the transfer.
    try {
        x.out->Write(data, size * count);
    } catch (const FileError& e) {
        x.writeError = e.what();
        return 0;
    }
    return size * count;
}

std::size_t OnUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& x = *static_cast<Exchange*>(user);
    // A read interrupted by a signal is tried again. A short read is fine, and 0 tells curl that
    // the file has ended.
    for (;;) {
        const ssize_t got = ::read(x.uploadFd, buffer, size * count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            x.readErrno = errno;
            return CURL_READFUNC_ABORT;
        }
    }
}

// Translates curl's frequent progress calls into one WorkBegin and then a Work per changed count.
// A download begins as soon as its total is known: total 5000 with 0 received gives
// WorkBegin(5000), then Work(0). An upload begins with its first sent byte and takes its total
// from uploadSize.
int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto& x = *static_cast<Exchange*>(user);
    const bool upload = x.uploadFd >= 0;
    const std::int64_t now = upload ? upNow : downNow;
    if (!x.begun && (now > 0 || (!upload && downTotal > 0))) {
        x.begun = true;
        x.events->WorkBegin(upload ? x.uploadSize : downTotal);
    }
    if (x.begun && now != x.lastBytes) {
        x.lastBytes = now;
        if (!x.events->Work(now)) {
            x.cancelled = true;
            // Any value other than 0 makes curl abort; cancelled lets Perform tell this from a
            // real error.
            return 1;
        }
    }
    return 0;
}

// True for a reply whose code is 4xx or 5xx, such as "550 No such file"; "257 ..." is not one. The
// length test comes first because three characters are indexed.
bool IsRefusal(const std::string& reply) {
    return reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5') &&
           std::isdigit(static_cast<unsigned char>(reply[1])) &&
           std::isdigit(static_cast<unsigned char>(reply[2]));
}

// Failures that mean there is no usable login. A refused command is not among them, so connected_
// survives it.
bool LosesSession(CURLcode code) {
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
           code == CURLE_LOGIN_DENIED || code == CURLE_USE_SSL_FAILED ||
           code == CURLE_FTP_WEIRD_SERVER_REPLY;
}

Status CheckHost(const std::string& host) {
    if (host.empty())
        return Failure{"Enter the host of the FTP server first"};
    // These characters would end the host part of the URL or shift it to another part. The
    // explicit length 9 is needed because the NUL inside the literal would otherwise cut the set
    // short. A colon is allowed, since Url puts IPv6 addresses in brackets.
    if (host.find_first_of(std::string("\r\n\0 /@?#\\", 9)) != std::string::npos)
        return Failure{"\"" + host + "\" is not a host name or address"};
    return Succeeded();
}

}  // namespace

CurlFtpClient::CurlFtpClient() {
    InitCurlOnce();
    handle_ = curl_easy_init();
}

CurlFtpClient::~CurlFtpClient() {
    if (handle_)
        curl_easy_cleanup(static_cast<CURL*>(handle_));
}

void CurlFtpClient::Tell(const std::string& text) const {
    if (status_)
        status_(text);
}

std::string CurlFtpClient::Url(const std::string& absolutePath) const {
    const std::string& host = endpoint_.host;
    std::string url = "ftp://";
    url += host.find(':') != std::string::npos ? "[" + host + "]" : host;
    url += ":" + std::to_string(endpoint_.port);
    url += absolutePath.empty() ? std::string("/") : RemotePathInUrl(absolutePath);
    return url;
}

// Runs one exchange to its end, blocking the caller. The events get WorkEnd on success only; after
// a failure the returned Status is the sole sign that the work is over.
Status CurlFtpClient::Perform(Exchange& x) {
    CURL* h = static_cast<CURL*>(handle_);
    if (!h)
        return Failure{"The FTP client could not be started"};
    // Clears the options of the previous run but keeps the open connection, so successive
    // operations can share one login.
    curl_easy_reset(h);
    x.client = this;
    char errors[CURL_ERROR_SIZE] = "";
    std::string url = Url(x.path);
    // The trailing slash is what makes curl list a folder instead of fetching a file of that name.
    if (x.listFolder && url.back() != '/')
        url.push_back('/');
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
#ifdef CURLOPT_PROTOCOLS_STR
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
#endif
    curl_easy_setopt(h, CURLOPT_USERNAME, endpoint_.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, endpoint_.password.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Curl then names the full path in its transfer command instead of changing folder first, in
    // keeping with the absolute paths built here.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // Active mode: "-" lets curl pick the local address the server connects back to.
    if (!endpoint_.passive)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    // Requires TLS for both the control and the data connection; a server without it fails the run
    // rather than continuing in plain text.
    if (endpoint_.tls)
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnReply);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, x.type == FtpTransferType::Ascii ? 1L : 0L);
    curl_slist* quotes = nullptr;
    for (const std::string& command : x.quotes)
        quotes = curl_slist_append(quotes, command.c_str());
    // Curl sends these commands before the transfer and stops at the first one refused.
    if (quotes)
        curl_easy_setopt(h, CURLOPT_QUOTE, quotes);
    if (x.listing) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnListing);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);
    } else if (x.out) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnDownload);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 1L << 20);
    } else if (x.uploadFd >= 0) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, OnUpload);
        curl_easy_setopt(h, CURLOPT_READDATA, &x);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(x.uploadSize));
        curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, 2L << 20);
    } else {
        // No data is to be moved, so curl must not try to fetch the URL's path after the quote
        // commands.
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    }
    if (x.events) {
        // Curl calls the progress function only when this is turned off.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &x);
    }
    const CURLcode code = curl_easy_perform(h);
    // The handle outlives this call, but the error buffer is on the stack and the command list is
    // freed next, so neither may stay registered.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quotes);
    if (code == CURLE_OK) {
        if (x.events) {
            // An empty file may finish without OnProgress seeing a byte; WorkBegin is made up for
            // here so that it comes before WorkEnd.
            if (!x.begun)
                x.events->WorkBegin(x.uploadFd >= 0 ? x.uploadSize : 0);
            x.events->WorkEnd();
        }
        return Succeeded();
    }
    if (LosesSession(code))
        connected_ = false;
    // The most specific cause goes first: a stop asked for by a callback would otherwise appear as
    // curl's general abort text. The server's own refusal comes next, then curl's message.
    if (x.cancelled)
        return Failure{"The transfer was cancelled"};
    if (!x.writeError.empty())
        return Failure{x.writeError};
    if (x.readErrno != 0)
        return Failure{SystemErrorText(x.localPath, x.readErrno)};
    if (!x.replies.empty() && IsRefusal(x.replies.back()))
        return Failure{x.replies.back()};
    return Failure{errors[0] ? std::string(errors) : std::string(curl_easy_strerror(code))};
}

// Drops any existing session even when the new endpoint is then rejected. The PWD command makes
// curl log in and also yields the starting folder, or "/" when no reply names one.
Status CurlFtpClient::Connect(const FtpEndpoint& endpoint) {
    Disconnect();
    if (Status host = CheckHost(endpoint.host); !host)
        return host;
    if (endpoint.port < 1 || endpoint.port > 65535)
        return Failure{"The port must be a number from 1 to 65535"};
    for (const std::string* value : {&endpoint.user, &endpoint.password})
        if (value->find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            return Failure{"The user name or password holds a line break or NUL byte"};
    // Stored before Perform, which reads the URL and login from it.
    endpoint_ = endpoint;
    Tell("Connecting to " + endpoint.host + ":" + std::to_string(endpoint.port));
    Exchange x;
    x.quotes = {"PWD"};
    if (Status done = Perform(x); !done) {
        Tell(done.error());
        return done;
    }
    connected_ = true;
    folder_ = "/";
    // Searched from the end because curl may have sent a PWD of its own while logging in; the last
    // 257 answers ours.
    for (auto it = x.replies.rbegin(); it != x.replies.rend(); ++it)
        if (it->rfind("257", 0) == 0) {
            folder_ = FolderOfPwdReply(*it).value_or("/");
            break;
        }
    Tell("Connected.");
    return Succeeded();
}

void CurlFtpClient::Disconnect() {
    const bool was = connected_;
    if (handle_)
        curl_easy_cleanup(static_cast<CURL*>(handle_));
    // Cleaning up the old handle closes its connection; a new one leaves the client ready for
    // another Connect.
    handle_ = curl_easy_init();
    connected_ = false;
    folder_.clear();
    if (was)
        Tell("Disconnected.");
}

// Returns the server's lines unparsed. A last line without a line break is kept, and an empty
// folder gives an empty list.
Result<std::vector<std::string>> CurlFtpClient::List() {
    std::string bytes;
    Exchange x;
    x.path = folder_.empty() ? std::string("/") : folder_;
    x.listFolder = true;
    x.listing = &bytes;
    if (Status done = Perform(x); !done)
        return done.failure();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Runs the commands in order in one exchange. When the last is exactly "PWD", its reply becomes
// folder_; a failure leaves folder_ as it was.
Status CurlFtpClient::Quote(const std::vector<std::string>& commands) {
    Exchange x;
    x.quotes = commands;
    Status done = Perform(x);
    if (!done)
        return done;
    if (!commands.empty() && commands.back() == "PWD") {
        for (auto it = x.replies.rbegin(); it != x.replies.rend(); ++it)
            if (it->rfind("257", 0) == 0) {
                if (std::optional<std::string> folder = FolderOfPwdReply(*it)) {
                    folder_ = *folder;
                    return Succeeded();
                }
            }
        return Failure{"The server did not tell its current folder"};
    }
    return Succeeded();
}

Result<std::string> CurlFtpClient::AskCurrentFolder() {
    // Going to folder_ first makes the answer independent of where the server's session stands,
    // for instance after curl has reconnected.
    if (Status done = Quote({"CWD " + folder_, "PWD"}); !done)
        return done.failure();
    return folder_;
}

Status CurlFtpClient::ChangeFolder(const std::string& folder) {
    if (Status name = CheckRemoteName(folder); !name)
        return name;
    return Quote({"CWD " + RemotePath(folder_, folder), "PWD"});
}

Status CurlFtpClient::ChangeFolderUp() {
    // CDUP is relative, so the session is first put in folder_; PWD then reports where it ended.
    return Quote({"CWD " + folder_, "CDUP", "PWD"});
}

Status CurlFtpClient::MakeFolder(const std::string& name) {
    if (Status checked = CheckRemoteName(name); !checked)
        return checked;
    return Quote({"MKD " + RemotePath(folder_, name)});
}

Status CurlFtpClient::RemoveFolder(const std::string& name) {
    if (Status checked = CheckRemoteName(name); !checked)
        return checked;
    return Quote({"RMD " + RemotePath(folder_, name)});
}

Status CurlFtpClient::DeleteFile(const std::string& name) {
    if (Status checked = CheckRemoteName(name); !checked)
        return checked;
    return Quote({"DELE " + RemotePath(folder_, name)});
}

Status CurlFtpClient::Rename(const std::string& from, const std::string& to) {
    for (const std::string* name : {&from, &to})
        if (Status checked = CheckRemoteName(*name); !checked)
            return checked;
    // The server ties RNTO to the RNFR just before it, so both go in one exchange. Both names are
    // checked beforehand, so a bad second name sends nothing.
    return Quote({"RNFR " + RemotePath(folder_, from), "RNTO " + RemotePath(folder_, to)});
}

Status CurlFtpClient::Get(const std::string& remote, OutputWriter& out, FtpTransferType type,
                          FtpTransferEvents& events) {
    if (Status checked = CheckRemoteName(remote); !checked)
        return checked;
    Exchange x;
    x.path = RemotePath(folder_, remote);
    x.out = &out;
    x.type = type;
    x.events = &events;
    return Perform(x);
}

Status CurlFtpClient::Put(const std::string& localPath, const std::string& remote,
                          FtpTransferType type, FtpTransferEvents& events) {
    if (Status checked = CheckRemoteName(remote); !checked)
        return checked;
    const int fd = ::open(localPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure{SystemErrorText(localPath, errno)};
    struct stat info {};
    // Asked of the open descriptor, so the size belongs to the very file that is read. Folders and
    // pipes are refused, as they have no fixed length to announce.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int err = errno != 0 ? errno : EINVAL;
        ::close(fd);
        return Failure{SystemErrorText(localPath, err)};
    }
    Exchange x;
    x.path = RemotePath(folder_, remote);
    x.uploadFd = fd;
    x.uploadSize = info.st_size;
    x.localPath = localPath;
    x.type = type;
    x.events = &events;
    // The descriptor stays open until Perform returns, since OnUpload reads from it, and is closed
    // whether or not the upload succeeded.
    Status done = Perform(x);
    ::close(fd);
    return done;
}

}  // namespace quodex
