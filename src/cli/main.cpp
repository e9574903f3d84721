// quodex-cli: the batch front of the Quodex core.

#include <cstdio>
#include <string>
#include <vector>

#include "app/file_size_limit.h"
#include "app/program_folder.h"
#include "cli_options.h"
#include "commands.h"
#include "options/options_holder.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  quodex-cli count FILE [--cr-only] [--line-ends auto|crlf|lf] [--progress]\n"
    "      the number of lines of FILE\n"
    "  quodex-cli lines FILE A-B [--cr-only] [--line-ends auto|crlf|lf]\n"
    "      lines A to B of FILE, each followed by the file's line end (CR LF or LF)\n"
    "  quodex-cli session [--block N] [--edit] [--cr-only] [--back-buffers N]\n"
    "                     [--answer yes|no] [--line-ends auto|crlf|lf] FILE [STEP ...]\n"
    "      opens FILE in blocks and runs the steps next, prior, goto:N, range:A-B,\n"
    "      save, set:K:TEXT, dump, printing the document's state after each\n"
    "  quodex-cli delete-field FILE --delimiter C --field N [--fields COUNT] [--output PATH]\n"
    "                          [--line-ends auto|crlf|lf]\n"
    "      copies FILE without field N (from 1) of each record, joining records broken\n"
    "      over lines when COUNT fields are expected\n"
    "  quodex-cli find-in-files --find TEXT [--replace TEXT] [--types MASKS] [--subdirs]\n"
    "                           [--backup] FOLDER\n"
    "      prints FILE TAB LINE TAB TEXT for each place of FOLDER's files holding TEXT\n"
    "      (which may span lines); with --replace, rewrites the lines holding it\n"
    "  quodex-cli script FILE [--proc NAME] [--times N] [--open DOC [--edit]]... [--arg VALUE]\n"
    "                    [--input TEXT]... [--answer yes|no]\n"
    "      runs a script macro against the documents opened, printing what it logs\n"
    "  quodex-cli ftp [--account NAME] [--ascii] [--passive] [--tls] COMMAND ...\n"
    "      list URL/, get URL [LOCAL], put LOCAL URL, mkdir URL, rmdir URL, rm URL,\n"
    "      rename URL NEWNAME; URL is ftp://USER[:PASSWORD]@HOST[:PORT]/PATH, or /PATH\n"
    "      with the account's server and password\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace quodex::cli;
    quodex::LetFileSizeLimitFailWrites();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command == "script")
        return RunScript(argc - 1, argv + 1);
    ArgumentList rest(std::vector<std::string>(args.begin() + 1, args.end()));
    // Block size, kept blocks and the CR rule default to the editor's configuration.
    const quodex::Tfopts options(quodex::ProgramFolder());
    EngineDefaults defaults;
    defaults.linesPerBlock = options.DefaultLineFetch();
    defaults.backBuffers = options.BackBufferCount();
    defaults.crOnly = options.CRtoCRLF();
    defaults.lineEnds = options.LineEndSetting();
    try {
        if (command == "count")
            return RunCount(rest, defaults);
        if (command == "lines")
            return RunLines(rest, defaults);
        if (command == "session")
            return RunSession(rest, defaults);
        if (command == "delete-field")
            return RunDeleteField(rest, defaults);
        if (command == "find-in-files")
            return RunFindInFiles(rest, defaults);
        if (command == "ftp")
            return RunFtp(rest, defaults);
        throw UsageError{"unknown command '" + command + "'"};
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quodex-cli: %s\n%s", e.text.c_str(), kUsage);
        return 2;
    }
}
