#include "search/file_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "common/file_error.h"
#include "common/input_file.h"
#include "common/output_writer.h"
#include "lines/line_ends.h"
#include "search/chunked_line_finder.h"
#include "search/file_search.h"
#include "search/text_line_reader.h"

namespace quodex {

namespace {

struct DescriptorGuard {
    int fd;
    ~DescriptorGuard() { ::close(fd); }
};

// Searches the open file from where it stands; answers the number of places found. Throws
// FileError.
long long FindInOpenFile(int fd, const std::string& path, const FindPattern& pattern,
                         const LineHit& onHit) {
    if (pattern.Empty())
        return 0;
    // A one-line text needs no line splitting to be found: the fast path gives the same places.
    if (pattern.LineCount() == 1 && !pattern.Lines()[0].empty())
        return FindLinesInChunks(fd, path, pattern.Lines()[0], pattern.EndsWithLineBreak(), onHit);
    TextLineReader reader(fd, path);
    return ScanLineWindows(reader, pattern, nullptr, {}, onHit, "\r\n");
}

// Scans the open file from where it stands; answers the number of places found. Throws
// FileError.
long long ScanOpenFile(int fd, const std::string& path, const FileScanJob& job, OutputWriter* out,
                       const LineHit& onHit) {
    const FindPattern& pattern = job.pattern;
    if (!out || pattern.Empty())
        return FindInOpenFile(fd, path, pattern, onHit);  // nothing found when empty, so no output
    TextLineReader reader(fd, path);
    // A rewritten file keeps the line ends it has.
    const std::string_view lineEnd = LineEndBytes(DetectFileLineEnds(fd));
    const std::string replacement = WithLineBreaks(job.replacement, lineEnd);
    return ScanLineWindows(reader, pattern, out, replacement, onHit, lineEnd);
}

// Whether the file holds a NUL byte in its first kBinaryProbeBytes: no text file does, and a
// replacement of whole lines would wreck one that does. The file's position stays where it is.
// Throws FileError.
bool LooksBinary(int fd, const std::string& path) {
    std::vector<char> probe(kBinaryProbeBytes);
    std::size_t have = 0;
    while (have < probe.size()) {
        const ssize_t n =
            ::pread(fd, probe.data() + have, probe.size() - have, static_cast<off_t>(have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError(path, errno);
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    return std::memchr(probe.data(), '\0', have) != nullptr;
}

// The places found in a file being rewritten, held until it is in place. Past kHeldHitBytes
// they are dropped and found again afterwards in the old file, which stays open: a file with
// millions of places costs a second read instead of memory.
class HeldHits {
  public:
    static constexpr std::size_t kHeldHitBytes = std::size_t{8} << 20;

    void Add(LineNumber line, std::string_view text) {
        if (dropped_)
            return;
        bytes_ += sizeof(Hit) + text.size();
        if (bytes_ > kHeldHitBytes) {
            dropped_ = true;
            std::vector<Hit>().swap(hits_);
            return;
        }
        hits_.push_back({line, std::string(text)});
    }
    bool Dropped() const { return dropped_; }
    void ReportTo(const LineHit& onHit) const {
        for (const Hit& hit : hits_)
            onHit(hit.line, hit.text);
    }

  private:
    struct Hit {
        LineNumber line;
        std::string text;
    };
    std::vector<Hit> hits_;
    std::size_t bytes_ = 0;
    bool dropped_ = false;
};

// Why the open file fd, found as path, is searched but never rewritten; nullopt when it may be.
// A rename puts a file in place whatever its permissions, and root may write any file: so the
// mode bits are asked too, and a file nobody may write stays as it is for everybody. Throws
// FileError when the file cannot be read.
std::optional<NotReplacedReason> WhyNotReplaced(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
        return NotReplacedReason::Link;
    if (::fstat(fd, &opened) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        return NotReplacedReason::Changed;
    }
    if ((opened.st_mode & 0222) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return NotReplacedReason::ReadOnly;
    }
    if (LooksBinary(fd, path))
        return NotReplacedReason::Binary;
    return std::nullopt;
}

// Ends a scan at the first place found.
struct FirstPlaceFound {
    LineNumber line;
};

// The line of the first place in the open file, or nullopt when the text is not in it. Throws
// FileError.
std::optional<LineNumber> FirstPlace(int fd, const std::string& path, const FileScanJob& job) {
    try {
        ScanOpenFile(fd, path, job, nullptr,
                     [](LineNumber line, std::string_view) { throw FirstPlaceFound{line}; });
    } catch (const FirstPlaceFound& found) {
        return found.line;
    }
    return std::nullopt;
}

// Puts the rewritten file temp in place of folder/name; answers whether it is there. The result
// stays in temp until it is in place, so whatever fails, the user is told where it is.
bool PutInPlace(const std::string& folder, const std::string& name, const std::string& temp,
                mode_t mode, const FileScanJob& job, UserInteraction& ui,
                SearchFileOperations& operations) {
    const std::string path = JoinSearchPath(folder, name);
    if (job.backup) {
        const std::string backupName = path + kBackupSuffix;
        if (!operations.CopyFile(path, backupName)) {
            ShowError(ui, kBackupFailedText + backupName + kSavedAsText + temp);
            return false;
        }
        if (job.backupsMade)
            job.backupsMade->insert(backupName);
    }
    if (operations.MoveInto(temp, path))
        return true;
    // The old file moves aside to a name no file has: an earlier DELETE_ file is the user's.
    std::string deleteName;
    struct stat st {};
    for (long k = 0;; ++k) {
        deleteName = VariantName(kDeletePrefix, name, k);
        if (::lstat(JoinSearchPath(folder, deleteName).c_str(), &st) != 0)
            break;
    }
    const std::string shownName = deleteName.substr(std::strlen(kDeletePrefix));
    ShowError(ui, kNotDeletedText + shownName);
    if (!operations.Rename(path, JoinSearchPath(folder, deleteName))) {
        ShowError(ui, kRenameFailedText + shownName + kSavedAsText + temp);
        return false;
    }
    // The file's name is free now; the result takes it with the file's mode.
    ::chmod(temp.c_str(), mode);
    if (Status moved = operations.Rename(temp, path); !moved) {
        ShowError(ui, moved.error());
        return false;
    }
    return true;
}

// Opens path for a scan into *fd; answers why it was not opened when it was not. The listing
// may be old: whatever the name is now, only a regular file is read.
std::optional<FileScanOutcome> OpenForScan(const std::string& path, int* fd) {
    Result<int> opened = OpenInputFile(path);
    if (!opened) {
        // The failure's text names the path; the entry keeps the reason alone.
        std::string reason = opened.error();
        if (reason.compare(0, path.size() + 2, path + ": ") == 0)
            reason.erase(0, path.size() + 2);
        return FileScanOutcome{FileScanEnd::Skipped, std::move(reason)};
    }
    *fd = opened.value();
    return std::nullopt;
}

}  // namespace

const char* NotReplacedRowText(NotReplacedReason reason) {
    switch (reason) {
        case NotReplacedReason::ReadOnly:
            return "read-only file, not replaced";
        case NotReplacedReason::Binary:
            return "binary file, not replaced";
        case NotReplacedReason::Link:
            return "symbolic link, not replaced";
        case NotReplacedReason::Changed:
            break;
    }
    return "changed while searched, not replaced";
}

FileScanOutcome FindInFile(const std::string& folder, const std::string& name,
                           const FindPattern& pattern, const LineHit& onHit) {
    const std::string path = JoinSearchPath(folder, name);
    int fd = -1;
    if (std::optional<FileScanOutcome> refused = OpenForScan(path, &fd))
        return std::move(*refused);
    DescriptorGuard guard{fd};
    try {
        FindInOpenFile(fd, path, pattern, onHit);
    } catch (const FileError& e) {
        FileScanOutcome failed(FileScanEnd::Failed);
        failed.failure = e.what();
        return failed;
    }
    return {FileScanEnd::Done};
}

FileScanOutcome ScanFileInFolder(const std::string& folder, const std::string& name,
                                 const FileScanJob& job, UserInteraction& ui,
                                 SearchFileOperations& operations, const LineHit& onHit) {
    if (!job.replace) {
        FileScanOutcome found = FindInFile(folder, name, job.pattern, onHit);
        if (found.end == FileScanEnd::Failed)
            ShowError(ui, found.failure);
        return found;
    }
    const std::string path = JoinSearchPath(folder, name);
    int fd = -1;
    if (std::optional<FileScanOutcome> refused = OpenForScan(path, &fd))
        return std::move(*refused);
    DescriptorGuard guard{fd};

    try {
        if (const std::optional<NotReplacedReason> why = WhyNotReplaced(path, fd)) {
            const std::optional<LineNumber> line = FirstPlace(fd, path, job);
            if (!line)
                return {FileScanEnd::Done};
            onHit(*line, NotReplacedRowText(*why));
            return *why;
        }
    } catch (const FileError& e) {
        ShowError(ui, e.what());
        return {FileScanEnd::Failed};
    }

    // The mode is for the DELETE_ path alone.
    struct stat st {};
    const mode_t mode = ::fstat(fd, &st) == 0 ? st.st_mode & 07777 : 0644;
    OutputWriter out;
    std::string temp;
    try {
        temp = out.CreateFirstFree(
            [&](long k) { return JoinSearchPath(folder, VariantName(kTempFilePrefix, name, k)); });
    } catch (const FileError& e) {
        ShowError(ui, e.what());
        return {FileScanEnd::NotDone};
    }
    HeldHits held;
    long long found = 0;
    try {
        found = ScanOpenFile(fd, path, job, &out, [&held](LineNumber line, std::string_view text) {
            held.Add(line, text);
        });
        out.Close();
    } catch (const FileError& e) {
        out.Abandon();
        ::unlink(temp.c_str());
        ShowError(ui, e.what());
        return {FileScanEnd::Failed};
    }
    if (found == 0) {
        ::unlink(temp.c_str());
        return {FileScanEnd::Done};
    }
    if (!PutInPlace(folder, name, temp, mode, job, ui, operations))
        return {FileScanEnd::NotDone};
    if (!held.Dropped()) {
        held.ReportTo(onHit);
        return {FileScanEnd::Done};
    }
    try {
        if (::lseek(fd, 0, SEEK_SET) != 0)
            ThrowSystemError(path, errno);
        ScanOpenFile(fd, path, job, nullptr, onHit);
    } catch (const FileError& e) {
        ShowError(ui, e.what());
        return {FileScanEnd::Failed};
    }
    return {FileScanEnd::Done};
}

}  // namespace quodex
