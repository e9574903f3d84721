// quodex-cli find-in-files.

#include <cstdio>

#include "app/progress_throttle.h"
#include "commands.h"
#include "console_interaction.h"
#include "search/file_search.h"

namespace quodex::cli {

int RunFindInFiles(ArgumentList& args, const EngineDefaults&) {
    static const char* kUsageLine =
        "usage: quodex-cli find-in-files --find TEXT [--replace TEXT] [--types MASKS] "
        "[--subdirs] [--backup] FOLDER";
    std::optional<std::string> find = args.TakeValue("--find");
    std::optional<std::string> replace = args.TakeValue("--replace");
    std::optional<std::string> types = args.TakeValue("--types");
    const bool subdirs = args.TakeFlag("--subdirs");
    const bool backup = args.TakeFlag("--backup");
    std::vector<std::string> rest = args.Rest();
    if (rest.size() != 1 || !find)
        throw UsageError{kUsageLine};

    FileSearchRequest request;
    request.findText = *find;
    request.replace = replace.has_value();
    request.replaceText = replace.value_or("");
    request.fileTypes = types.value_or("");
    request.includeSubfolders = subdirs;
    request.backup = backup;
    request.folder = rest[0];
    TrimSearchFolder(request.folder);
    if (!SearchFolderExists(request.folder)) {
        std::fprintf(stderr, "%s\n", kDirectoryMissingText);
        return 1;
    }

    // Rows go out in big writes: a search may find millions of lines.
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    StatusLineConsole ui(stderr, false);
    ProgressThrottle progress(ui);
    std::string row;
    SearchFileOperations operations;
    // The rows of a file being replaced come once it is in place. Whatever was left undone is
    // told on standard error (the files not replaced in one message at the end, each folder or
    // file that could not be read on a line of its own), and makes the run fail.
    const FileSearchOutcome outcome = RunFileSearch(
        request, ui, progress,
        [&](const FileSearchResult& result) {
            row.assign(JoinSearchPath(result.folder, result.name));
            row.append(1, '\t').append(std::to_string(result.line.get())).append(1, '\t');
            row.append(result.text).append(1, '\n');
            std::fwrite(row.data(), 1, row.size(), stdout);
        },
        operations);
    const bool written = std::fflush(stdout) == 0;
    for (const SkippedEntry& entry : outcome.skipped)
        std::fprintf(stderr, "%s: %s\n", entry.path.c_str(), entry.reason.c_str());
    const bool complete = !outcome.failed && outcome.filesNotDone == 0 && outcome.skipped.empty();
    return written && complete ? 0 : 1;
}

}  // namespace quodex::cli
