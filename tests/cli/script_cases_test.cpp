// The case scripts of tests/scripts, each run through quodex-cli script: macro.js, the document
// it works on (doc.txt, when there is one), further arguments (args.txt, one per line) and what
// it must print (expected.txt).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ScriptCases, EachCasePrintsWhatItExpects) {
    const std::string cli = QUODEX_CLI_PATH;
    if (::access((cli.substr(0, cli.rfind('/') + 1) + "quodex-script").c_str(), X_OK) != 0)
        GTEST_SKIP() << "quodex-script is not built";
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUODEX_SCRIPT_CASES)) {
        const std::filesystem::path folder = entry.path();
        SCOPED_TRACE(folder.filename().string());
        TempDir home;
        TempDir work;
        std::vector<std::string> args{"script", (folder / "macro.js").string()};
        if (std::filesystem::exists(folder / "doc.txt")) {
            WriteFile(work / "doc.txt", Contents(folder / "doc.txt"));
            args.insert(args.end(), {"--open", work / "doc.txt"});
        }
        if (std::filesystem::exists(folder / "args.txt")) {
            for (const std::string& arg : Lines(folder / "args.txt"))
                args.push_back(arg);
        }
        const CliRun run = RunCli(home.Path(), args, work);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Contents(folder / "expected.txt"));
        ++cases;
    }
    EXPECT_GE(cases, 3);
}

}  // namespace
}  // namespace quodex::testing
