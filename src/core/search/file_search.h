#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/progress_throttle.h"
#include "app/user_interaction.h"
#include "engine/line_types.h"
#include "search/search_file_operations.h"

namespace quodex {

inline constexpr const char* kSearchingFilesTitle = "Searching files";
inline constexpr const char* kDirectoryMissingText = "Directory doesn't exist";
inline constexpr const char* kSearchingText = "Searching";
inline constexpr const char* kScanningText = "Scanning";
inline constexpr const char* kTempFilePrefix = "~rt";
inline constexpr const char* kBackupSuffix = ".bak";
inline constexpr const char* kDeletePrefix = "DELETE_";
inline constexpr const char* kBackupFailedText = "Unable to create backup file ";
inline constexpr const char* kSavedAsText = ", replacement will be saved as ";
inline constexpr const char* kNotDeletedText =
    "File to be replaced could not be deleted, file will be renamed to DELETE_";
inline constexpr const char* kRenameFailedText = "Unable to rename file to DELETE_";

// Why a replace run left a file that holds the find text as it was. A file the user may not
// write, and a link (which may lead anywhere), are never rewritten; nor is a binary file (one
// with a NUL byte in its first kBinaryProbeBytes), whose bytes a replacement of whole lines
// would wreck; nor a file whose name came to stand for another file while it was searched.
enum class NotReplacedReason { ReadOnly, Binary, Link, Changed };
inline constexpr std::size_t kNotReplacedReasonCount = 4;
inline constexpr std::size_t kBinaryProbeBytes = std::size_t{64} << 10;

// The text of the one row that lists such a file, at the line of its first place.
const char* NotReplacedRowText(NotReplacedReason reason);

// One request of "Find & Replace".
struct FileSearchRequest {
    std::string findText;     // may hold line breaks (CR LF, LF or CR; each is a line break)
    std::string replaceText;  // may hold line breaks; written with CR LF line breaks
    std::string folder;       // without a trailing separator (see TrimSearchFolder)
    std::string fileTypes;    // the "File Types:" text
    bool includeSubfolders = false;
    bool backup = false;
    bool replace = false;
    std::string currentFile;  // full path in "Current Document" mode, else empty
    // Files searched at once by a find run over a folder; 0 for one per processor. The rest
    // (replacing, and the current document) goes one file at a time on the calling thread.
    unsigned scanThreads = 0;
};

// An entry the walk could not search: a folder it could not list, or a file it could not open.
struct SkippedEntry {
    std::string path;
    std::string reason;  // the system's text, such as "Permission denied"
    bool folder = false;
};

// How a walk ended.
struct FileSearchOutcome {
    bool cancelled = false;
    // A failure while reading or writing a file ended the walk.
    bool failed = false;
    // Files that were not searched, or that hold the text but were not replaced in replace mode.
    long long filesNotDone = 0;
    // In the order met; they are not shown one by one while the walk goes on.
    std::vector<SkippedEntry> skipped;
    // Files holding the text that a replace run left as they were, by NotReplacedReason.
    std::array<long long, kNotReplacedReasonCount> notReplaced{};
};

// The one message that ends a replace run which left files holding the text as they were:
// how many, and why. Empty when it left none.
std::string NotReplacedSummary(const FileSearchOutcome& outcome);

// One place found: Location() is folder + "/" + name + "=" + line.
struct FileSearchResult {
    std::string folder;  // the folder being walked, no trailing separator
    std::string name;    // the file's name
    LineNumber line{1};  // the window's first line
    std::string text;    // the window's first line (no line end), cut as LineHit tells
    std::string Location() const;
};

// folder + "/" + name, without doubling the separator of the root folder.
std::string JoinSearchPath(const std::string& folder, const std::string& name);

// Drops one trailing separator ('/', also '\\') from folder, but leaves the root "/" as it is;
// answers whether it changed.
bool TrimSearchFolder(std::string& folder);

// Whether folder names an existing folder.
bool SearchFolderExists(const std::string& folder);

// Whether a file name passes the file-types text: when the text is empty or "*.*", or holds the
// name's extension (from its last '.' on) anywhere, case-sensitively. So "*.txt;*.log" also
// takes ".tx" files, and a name without extension passes only the first two.
bool FileTypeMatches(std::string_view fileTypes, std::string_view fileName);

// Walks the folder depth first (or lists only currentFile), scanning each file whose type
// passes, and in replace mode rewriting each file that holds the find text: through a
// temporary file "~rt" + name beside it (or the first free variant, "~rt0" + name, ...), renamed
// over the file. Every result goes to onResult in order: in find mode as its file's turn comes
// (files may be searched ahead on other threads, see scanThreads; only the calling thread ever
// calls onResult, ui or progress), in replace mode once its file was rewritten, so that a file
// left as it was never has results that tell otherwise. A file that holds the text but is not
// to be rewritten (see NotReplacedReason) is left as it was and listed by one row, at its first
// place, whose text says why; when the walk ends, ui is told once how many such files there
// were (NotReplacedSummary).
// Nothing outside the folder is written: linked folders are not entered. Progress: title
// kSearchingFilesTitle, a forced update with position 0 and maximum 1 on entering each folder
// and before each file; Cancel stops the walk there (the files it has passed are finished
// first). Answers false when cancelled. A folder that cannot be listed or a file that cannot be
// opened is passed by and collected in the outcome's skipped entries; other failures per file
// go to ui, and a failure while reading or writing a file ends the walk.
bool SearchFiles(const FileSearchRequest& request, UserInteraction& ui, ProgressThrottle& progress,
                 const std::function<void(const FileSearchResult&)>& onResult);
// The same with the file operations that may fail given.
bool SearchFiles(const FileSearchRequest& request, UserInteraction& ui, ProgressThrottle& progress,
                 const std::function<void(const FileSearchResult&)>& onResult,
                 SearchFileOperations& operations);
// The same, answering how the walk went.
FileSearchOutcome RunFileSearch(const FileSearchRequest& request, UserInteraction& ui,
                                ProgressThrottle& progress,
                                const std::function<void(const FileSearchResult&)>& onResult,
                                SearchFileOperations& operations);

}  // namespace quodex
