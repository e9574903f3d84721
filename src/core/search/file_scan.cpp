#include "search/file_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_error.h"
#include "common/output_writer.h"
#include "search/chunked_line_finder.h"
#include "search/file_search.h"
#include "search/text_line_reader.h"

namespace quodex {

namespace {

struct DescriptorGuard {
    int fd;
    ~DescriptorGuard() { ::close(fd); }
};

// Scans the open file; answers the number of places found. Throws FileError.
long long ScanOpenFile(int fd, const std::string& path, const FileScanJob& job, OutputWriter* out,
                       const LineHit& onHit) {
    const FindPattern& pattern = job.pattern;
    if (pattern.Empty())
        return 0;  // nothing found, so the output is never used
    // A one-line text needs no line splitting to be found: the fast path gives the same places.
    if (!out && pattern.LineCount() == 1 && !pattern.Lines()[0].empty())
        return FindLinesInChunks(fd, path, pattern.Lines()[0], pattern.EndsWithLineBreak(), onHit);
    TextLineReader reader(fd, path);
    return ScanLineWindows(reader, pattern, out, job.replacement, onHit);
}

// Puts the rewritten file temp in place of folder/name. The result stays in temp until it is in
// place, so whatever fails, the user is told where it is.
void PutInPlace(const std::string& folder, const std::string& name, const std::string& temp,
                mode_t mode, const FileScanJob& job, UserInteraction& ui,
                SearchFileOperations& operations) {
    const std::string path = JoinSearchPath(folder, name);
    if (job.backup) {
        const std::string backupName = path + kBackupSuffix;
        if (!operations.CopyFile(path, backupName)) {
            ShowError(ui, kBackupFailedText + backupName + kSavedAsText + temp);
            return;
        }
        if (job.backupsMade)
            job.backupsMade->insert(backupName);
    }
    if (operations.MoveInto(temp, path))
        return;
    ShowError(ui, kNotDeletedText + name);
    if (!operations.Rename(path, JoinSearchPath(folder, kDeletePrefix + name))) {
        ShowError(ui, kRenameFailedText + name + kSavedAsText + temp);
        return;
    }
    // The file's name is free now; the result takes it with the file's mode.
    ::chmod(temp.c_str(), mode);
    if (Status moved = operations.Rename(temp, path); !moved)
        ShowError(ui, moved.error());
}

}  // namespace

bool ScanFileInFolder(const std::string& folder, const std::string& name, const FileScanJob& job,
                      UserInteraction& ui, SearchFileOperations& operations, const LineHit& onHit) {
    const std::string path = JoinSearchPath(folder, name);
    const std::string temp = JoinSearchPath(folder, kTempFilePrefix + name);
    OutputWriter out;
    if (job.replace) {
        try {
            out.Create(temp);
        } catch (const FileError& e) {
            ShowError(ui, e.what());
            return true;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (job.replace) {
            out.Abandon();
            ::unlink(temp.c_str());
        }
        ShowError(ui, SystemErrorText(path, error));
        return true;
    }
    long long found = 0;
    mode_t mode = 0644;
    {
        DescriptorGuard guard{fd};
        // The mode is for the DELETE_ path alone; finding asks the system nothing beyond reads.
        struct stat st {};
        if (job.replace && ::fstat(fd, &st) == 0)
            mode = st.st_mode & 07777;
        try {
            found = ScanOpenFile(fd, path, job, job.replace ? &out : nullptr, onHit);
            if (job.replace)
                out.Close();
        } catch (const FileError& e) {
            if (job.replace) {
                out.Abandon();
                ::unlink(temp.c_str());
            }
            ShowError(ui, e.what());
            return false;
        }
    }
    if (!job.replace)
        return true;
    if (found == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    PutInPlace(folder, name, temp, mode, job, ui, operations);
    return true;
}

}  // namespace quodex
