// The case scripts of tests/scripts (see script_case.h), each run through quodex-cli script.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "script_case.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// The lines a user is shown; the platform's own notes are left out.
std::string ShownLines(const std::string& err) {
    std::istringstream in(err);
    std::string shown;
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 is a starts-with test. The second and later lines of a longer
        // message carry no prefix and are left out too.
        if (line.rfind("message: ", 0) == 0 || line.rfind("question: ", 0) == 0)
            shown += line + "\n";
    }
    return shown;
}

TEST(ScriptCases, EachCasePrintsWhatItExpects) {
    const std::string cli = QUODEX_CLI_PATH;
    if (::access((cli.substr(0, cli.rfind('/') + 1) + "quodex-script").c_str(), X_OK) != 0)
        GTEST_SKIP() << "quodex-script is not built";
    const std::vector<ScriptCase> cases = ScriptCases(QUODEX_SCRIPT_CASES);
    for (const ScriptCase& c : cases)
        for (const std::filesystem::path& macro : c.Macros()) {
            SCOPED_TRACE(c.folder.filename().string() + "/" + macro.filename().string());
            TempDir home;
            TempDir work;
            if (std::filesystem::exists(c.Config()))
                WriteFile(home / "config.ini", CaseFileText(c.Config()));
            std::vector<std::string> args{"script", macro.string()};
            for (const auto& document : c.documents) {
                WriteFile(work / document.filename().string(), CaseFileText(document));
                args.insert(args.end(), {"--open", work / document.filename().string()});
            }
            args.insert(args.end(), c.args.begin(), c.args.end());
            const CliRun run = RunCli(home.Path(), args, work);
            EXPECT_EQ(run.status, c.expectedStatus) << run.err;
            EXPECT_EQ(run.out, c.ExpectedOut(macro));
            EXPECT_EQ(ShownLines(run.err), c.ExpectedErr(macro));
        }
    EXPECT_GE(cases.size(), 3u);
}

}  // namespace
}  // namespace quodex::testing
