// quodex-cli count and quodex-cli lines.

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/program_folder.h"
#include "app/progress_throttle.h"
#include "commands.h"
#include "console_interaction.h"
#include "engine/checkpoints.h"
#include "engine/document_list.h"
#include "engine/line_reader.h"

namespace quodex::cli {

namespace {

// Runs before a file is opened, so a wrong path ends as a command-line mistake. stat follows
// symbolic links, so a link to a directory is refused too.
void RequireFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw UsageError{"no such file: " + path};
    if (S_ISDIR(st.st_mode))
        throw UsageError{"not a file: " + path};
}

}  // namespace

int RunCount(ArgumentList& args, const EngineDefaults& defaults) {
    // TakeFlag has to stand first: with the default on, the other order would skip the call, leave
    // the flag in the list and make Rest reject it.
    bool crOnly = args.TakeFlag("--cr-only") || defaults.crOnly;
    const bool showProgress = args.TakeFlag("--progress");
    const LineEndsChoice lineEnds = TakeLineEnds(args, defaults);
    std::vector<std::string> rest = args.Rest();
    if (rest.size() != 1)
        throw UsageError{
            "usage: quodex-cli count FILE [--cr-only] [--line-ends auto|crlf|lf] [--progress]"};
    RequireFile(rest[0]);

    LineReader reader;
    // The CrLf here is provisional. Choosing the line ends needs the open descriptor, so the real
    // rule is set right after opening, before lines are skipped.
    if (auto error = reader.Open(rest[0], LineRule{LineEnds::CrLf, crOnly})) {
        std::fprintf(stderr, "quodex-cli: %s\n", error->c_str());
        return 1;
    }
    reader.SetLineEnds(ChooseLineEnds(lineEnds, reader.Descriptor()));
    try {
        LineCount lines = 0;
        if (!showProgress) {
            lines = reader.SkipLines(LinesCount::Max()).get();
        } else {
            // The share of the file's bytes counted, on the terminal's status line (nothing
            // when standard error is not a terminal), in steps of a few megabytes.
            StatusLineConsole ui(stderr, true);
            ProgressThrottle progress(ui);
            progress.Show();
            const FileOffset size = reader.Identity().size;
            for (;;) {
                // A step that skips fewer lines than asked means the end of the file. When the
                // line count is an exact multiple of the interval, one more step gets 0 and ends
                // the loop.
                const LinesCount got = reader.SkipLines(LinesCount(Checkpoints::kInterval));
                const FileOffset done = reader.NextLineOffset().get();
                progress.UpdateProgress(
                    "Counting lines: " + std::to_string(size > 0 ? done * 100 / size : 100) + "%",
                    done, false, size);
                if (got.get() < Checkpoints::kInterval)
                    break;
            }
            progress.Hide();
            lines = reader.LinesRead().get();
        }
        // The count alone goes to standard output; the status line uses standard error.
        std::printf("%lld\n", static_cast<long long>(lines));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quodex-cli: %s\n", e.what());
        return 1;
    }
    return 0;
}

int RunLines(ArgumentList& args, const EngineDefaults& defaults) {
    bool crOnly = args.TakeFlag("--cr-only") || defaults.crOnly;
    const LineEndsChoice lineEnds = TakeLineEnds(args, defaults);
    std::vector<std::string> rest = args.Rest();
    if (rest.size() != 2)
        throw UsageError{"usage: quodex-cli lines FILE A-B [--cr-only] [--line-ends auto|crlf|lf]"};
    RequireFile(rest[0]);
    const std::string& range = rest[1];
    std::string::size_type dash = range.find('-');
    if (dash == std::string::npos)
        throw UsageError{"malformed range '" + range + "': use A-B"};
    LineCount first = ParseCount(range.substr(0, dash), "the first line", 1);
    // The last line may be 0 or lie before the first; such a range is not refused here but goes on
    // to LocateRange.
    LineCount last = ParseCount(range.substr(dash + 1), "the last line", 0);

    // Messages go to standard error: standard output carries the lines.
    ConsoleInteraction ui(stderr, true);
    TQXFiles files(ui);
    files.TempFolder = TempFolder();
    files.BackBufferCount = 0;  // nothing here steps back
    files.CROnly = crOnly;
    files.LineEndSetting = lineEnds;
    auto doc = files.AddFile(rest[0]);

    // Static because stdout goes on using the buffer after this function returns, until the
    // program exits. It has to be set before the first output to stdout.
    static char outBuffer[1 << 20];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);

    // The range is read piece by piece, so memory stays bounded by one piece whatever the
    // range spans: the range form of Locate reaches its first line, the count form reads on.
    const LinesCount piece(std::max<LineCount>(defaults.linesPerBlock, 1));
    auto opened = doc->OpenCurFile(false);
    if (!opened || !opened.value())
        return 1;
    int status = 0;
    const LineNumber firstLine(first);
    const LineNumber lastLine(last);
    const LineNumber firstTo = std::min(lastLine, SaturatingAdd(firstLine, piece - LinesCount(1)));
    auto located = doc->LocateRange(firstLine, firstTo);
    bool more = located.ok() && located.value();
    if (!located.ok())
        std::fprintf(stderr, "quodex-cli: %s\n", located.error().c_str());
    // A range that yields no lines also ends with status 1, even without an error to print.
    if (!more)
        status = 1;
    while (more) {
        std::string_view text = doc->Lines().Text();
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (doc->EndOfFile() || doc->TotalLine() >= lastLine.LinesThrough())
            break;
        // The last piece is cut to what is left: 1-120000 is read as 50000, 50000 and 20000 lines.
        auto next = doc->Next(std::min(piece, lastLine.LinesThrough() - doc->TotalLine()));
        if (!next.ok()) {
            std::fprintf(stderr, "quodex-cli: %s\n", next.error().c_str());
            status = 1;
        }
        // An error gives status 1, though the pieces already written stay in the output. A plain
        // false from Next just ends the loop and leaves the status at 0.
        more = next.ok() && next.value();
    }
    (void)doc->CloseCurFile(true);
    std::fflush(stdout);
    return status;
}

}  // namespace quodex::cli
