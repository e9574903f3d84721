#include "search/file_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "search/file_scan.h"
#include "search/file_scan_pool.h"
#include "search/find_pattern.h"

namespace quodex {

namespace {

struct FolderEntry {
    std::string name;
    bool folder = false;
    bool file = false;
};

// A folder's entries in the system's order, read in full before any is scanned, so that the
// temporary and renamed files a replacement leaves are never taken for files to scan. Only the
// folder the user named may be a link: a subfolder that turned into one since it was listed is
// not entered, so the walk stays inside that folder. *error is the system's error number when
// the folder could not be listed (in full), else 0.
std::vector<FolderEntry> ListFolder(const std::string& folder, bool followLink, int* error) {
    std::vector<FolderEntry> entries;
    *error = 0;
    const int fd =
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // A subfolder that became a link since it was listed is passed by like any link.
        if (errno != ELOOP || followLink)
            *error = errno;
        return entries;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        *error = errno;
        ::close(fd);
        return entries;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            *error = errno;
            break;
        }
        FolderEntry e{entry->d_name};
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // Links are followed to files; a linked folder is not entered, so no walk loops.
            struct stat st {};
            const std::string path = JoinSearchPath(folder, e.name);
            if (type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                type = DT_DIR;
            else if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                type = DT_REG;
        }
        e.folder = type == DT_DIR;
        e.file = type == DT_REG;
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    return entries;
}

// In "Current Document" mode the listing is of the document's file alone.
std::vector<FolderEntry> ListOneFile(const std::string& path, int* error) {
    *error = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        *error = errno;
        return {};
    }
    const std::string::size_type slash = path.rfind('/');
    FolderEntry e{slash == std::string::npos ? path : path.substr(slash + 1)};
    e.folder = S_ISDIR(st.st_mode);
    e.file = S_ISREG(st.st_mode);
    return {e};
}

class FolderWalk {
  public:
    FolderWalk(const FileSearchRequest& request, UserInteraction& ui, ProgressThrottle& progress,
               const std::function<void(const FileSearchResult&)>& onResult,
               SearchFileOperations& operations)
        : request_(request),
          ui_(ui),
          progress_(progress),
          onResult_(onResult),
          operations_(operations),
          pattern_(request.findText),
          replacement_(request.replaceText),
          job_{pattern_, replacement_, request.replace, request.backup, &backupsMade_} {
        // A replacement writes, and tells the user, as it goes: it stays on this thread.
        if (request.replace || !request.currentFile.empty())
            return;
        const unsigned threads = request.scanThreads != 0
                                     ? request.scanThreads
                                     : std::max(1u, std::thread::hardware_concurrency());
        if (threads < 2)
            return;
        try {
            pool_.emplace(pattern_, threads);
        } catch (const std::system_error&) {
            // Without threads the files are searched here, one after the other.
        }
    }

    const FileSearchOutcome& Outcome() const { return outcome_; }

    // Hands on what the files searched ahead hold, also after a Cancel: the walk had passed
    // them, as it passes a file it has begun, before the Cancel was seen.
    void Finish() {
        ReportAllAhead();
        pool_.reset();
    }

    // Answers false when the walk was cancelled.
    bool Walk(const std::string& folder, const std::string& fileName, bool top) {
        if (!progress_.UpdateProgress(kSearchingText + std::string("\r\n") + folder, 0, true, 1)) {
            outcome_.cancelled = true;
            return false;
        }
        int error = 0;
        const std::vector<FolderEntry> entries =
            fileName.empty() ? ListFolder(folder, top, &error) : ListOneFile(fileName, &error);
        if (error != 0) {
            // After the entries of the files met before it.
            ReportAllAhead();
            if (outcome_.failed)
                return true;
            outcome_.skipped.push_back(
                {fileName.empty() ? folder : fileName, std::strerror(error), fileName.empty()});
        }
        for (const FolderEntry& entry : entries) {
            if (outcome_.failed)
                return true;
            if (entry.folder) {
                if (entry.name != "." && entry.name != ".." && request_.includeSubfolders &&
                    !Walk(JoinSearchPath(folder, entry.name), {}, false)) {
                    return false;
                }
            } else if (entry.file && FileTypeMatches(request_.fileTypes, entry.name)) {
                if (!progress_.UpdateProgress(
                        kScanningText + ("\r\n" + folder) + "\r\n" + entry.name, 0, true, 1)) {
                    outcome_.cancelled = true;
                    return false;
                }
                if (pool_)
                    Queue(folder, entry.name);
                else
                    Scan(folder, entry.name);
            }
        }
        return true;
    }

  private:
    void Scan(const std::string& folder, const std::string& name) {
        // A backup this run wrote holds a file as it was: it is neither searched nor rewritten,
        // also when the folder's listing, made before, names it.
        if (backupsMade_.count(JoinSearchPath(folder, name)) != 0)
            return;
        const auto onHit = [&](LineNumber line, std::string_view text) {
            onResult_(FileSearchResult{folder, name, line, std::string(text)});
        };
        Account(folder, name, ScanFileInFolder(folder, name, job_, ui_, operations_, onHit));
    }

    // Gives the file to the threads, once the files ahead leave room for it.
    void Queue(const std::string& folder, const std::string& name) {
        while (!outcome_.failed && pool_->Full())
            ReportOldest();
        if (outcome_.failed)
            return;
        struct stat st {};
        const std::string path = JoinSearchPath(folder, name);
        pool_->Add(folder, name,
                   ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0);
    }

    void ReportAllAhead() {
        while (pool_ && !outcome_.failed && !pool_->Empty())
            ReportOldest();
    }

    // The oldest file ahead, handed on as if it had been searched here.
    void ReportOldest() {
        AheadScan& scan = taken_;
        bool last = false;
        while (!last) {
            last = pool_->TakeFromOldest(scan);
            scan.ForEachPlace([&](LineNumber line, std::string_view text) {
                onResult_(FileSearchResult{scan.folder, scan.name, line, std::string(text)});
            });
        }
        if (scan.outcome.end == FileScanEnd::Failed)
            ShowError(ui_, scan.outcome.failure);
        Account(scan.folder, scan.name, std::move(scan.outcome));
    }

    void Account(const std::string& folder, const std::string& name, FileScanOutcome scan) {
        switch (scan.end) {
            case FileScanEnd::Done:
                break;
            case FileScanEnd::NotReplaced:
                ++outcome_.filesNotDone;
                ++outcome_.notReplaced[static_cast<std::size_t>(scan.notReplaced)];
                break;
            case FileScanEnd::Skipped:
                ++outcome_.filesNotDone;
                outcome_.skipped.push_back(
                    {JoinSearchPath(folder, name), std::move(scan.skipReason), false});
                break;
            case FileScanEnd::NotDone:
                ++outcome_.filesNotDone;
                break;
            case FileScanEnd::Failed:
                outcome_.failed = true;
                break;
        }
    }

    const FileSearchRequest& request_;
    UserInteraction& ui_;
    ProgressThrottle& progress_;
    const std::function<void(const FileSearchResult&)>& onResult_;
    SearchFileOperations& operations_;
    const FindPattern pattern_;
    const std::string replacement_;
    std::unordered_set<std::string> backupsMade_;
    const FileScanJob job_;
    FileSearchOutcome outcome_;         // its failed ends the walk
    std::optional<FileScanPool> pool_;  // searches the files of a find run ahead of the walk
    AheadScan taken_;                   // places taken from it, its memory kept for the next
};

struct ProgressGuard {
    ProgressThrottle& progress;
    ~ProgressGuard() { progress.Hide(); }
};

}  // namespace

std::string FileSearchResult::Location() const {
    return JoinSearchPath(folder, name) + "=" + std::to_string(line.get());
}

std::string JoinSearchPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool TrimSearchFolder(std::string& folder) {
    if (folder.empty() || folder == "/" || (folder.back() != '/' && folder.back() != '\\'))
        return false;
    folder.pop_back();
    return true;
}

bool SearchFolderExists(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileTypeMatches(std::string_view fileTypes, std::string_view fileName) {
    if (fileTypes.empty() || fileTypes == "*.*")
        return true;
    const std::string_view::size_type dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    return fileTypes.find(fileName.substr(dot)) != std::string_view::npos;
}

bool SearchFiles(const FileSearchRequest& request, UserInteraction& ui, ProgressThrottle& progress,
                 const std::function<void(const FileSearchResult&)>& onResult) {
    SearchFileOperations operations;
    return SearchFiles(request, ui, progress, onResult, operations);
}

bool SearchFiles(const FileSearchRequest& request, UserInteraction& ui, ProgressThrottle& progress,
                 const std::function<void(const FileSearchResult&)>& onResult,
                 SearchFileOperations& operations) {
    return !RunFileSearch(request, ui, progress, onResult, operations).cancelled;
}

std::string NotReplacedSummary(const FileSearchOutcome& outcome) {
    // By NotReplacedReason: what one file and what several files are.
    static constexpr std::pair<const char*, const char*> kKinds[kNotReplacedReasonCount] = {
        {"read-only", "read-only"},
        {"binary", "binary"},
        {"symbolic link", "symbolic links"},
        {"changed while searched", "changed while searched"},
    };
    long long total = 0;
    std::string kinds;
    for (std::size_t i = 0; i < kNotReplacedReasonCount; ++i) {
        const long long n = outcome.notReplaced[i];
        if (n == 0)
            continue;
        total += n;
        if (!kinds.empty())
            kinds += ", ";
        kinds += std::to_string(n) + " " + (n == 1 ? kKinds[i].first : kKinds[i].second);
    }
    if (total == 0)
        return {};
    if (total == 1)
        return "1 file holding the find text was not replaced (" + kinds +
               "); it is listed with the reason.";
    return std::to_string(total) + " files holding the find text were not replaced (" + kinds +
           "); they are listed with the reason.";
}

FileSearchOutcome RunFileSearch(const FileSearchRequest& request, UserInteraction& ui,
                                ProgressThrottle& progress,
                                const std::function<void(const FileSearchResult&)>& onResult,
                                SearchFileOperations& operations) {
    FileSearchOutcome outcome;
    {
        progress.SetTitle(kSearchingFilesTitle);
        progress.Show();
        ProgressGuard guard{progress};
        FolderWalk walk(request, ui, progress, onResult, operations);
        walk.Walk(request.folder, request.currentFile, true);
        walk.Finish();
        outcome = walk.Outcome();
    }
    // Once, after the progress window has gone, rather than a message for every such file.
    if (const std::string summary = NotReplacedSummary(outcome); !summary.empty())
        ui.ShowMessage(summary, MessageType::Warning, MessageButtons::Ok);
    return outcome;
}

}  // namespace quodex
