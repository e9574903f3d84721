// quodex-cli script: a macro run headlessly against documents through the window's objects.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

class CliScriptTest : public ::testing::Test {
  protected:
    // GTEST_SKIP in SetUp also keeps the test body from running, so no test needs a check of its
    // own.
    void SetUp() override {
        const std::string cli = QUODEX_CLI_PATH;
        const std::string script = cli.substr(0, cli.rfind('/') + 1) + "quodex-script";
        // Built with the window only (the sanitizer build leaves the window out).
        if (::access(script.c_str(), X_OK) != 0)
            GTEST_SKIP() << "quodex-script is not built";
    }
    CliRun Cli(const std::vector<std::string>& args) { return RunCli(home.Path(), args, dir); }

    TempDir home;
    TempDir dir;
};

TEST_F(CliScriptTest, RunsTheMacroAgainstTheDocumentsAndPrintsWhatItLogs) {
    WriteFile(dir / "doc.txt", "L1\nL2\nL3\n");
    // n is a global, so it shows whether both runs share one script state: it prints 1, then 2.
    // Line counts from 0, so Line(1) is L2.
    WriteFile(dir / "m.js",
              "var n = 0;\n"
              "function Run(arg) {\n"
              "  n++;\n"
              "  var f = Quodex.CurrentFile;\n"
              "  ResultLog(arg + ' ' + n + ' ' + f.LineCount + ' ' + f.Line(1));\n"
              "  ResultLog(InputBox('t', 'p', 'default'));\n"
              "  ShowMessage('hello');\n"
              "}\n");
    // --times 2 calls Run twice, but --input gives a single answer. The first InputBox takes it
    // and the second falls back to its default.
    CliRun r = Cli({"script", dir / "m.js", "--open", dir / "doc.txt", "--arg", "X", "--times", "2",
                    "--input", "given"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "X 1 3 L2\ngiven\nX 2 3 L2\ndefault\n");
    EXPECT_NE(r.err.find("message: hello\n"), std::string::npos) << r.err;
}

TEST_F(CliScriptTest, AScriptErrorGoesToStandardErrorWithStatusOne) {
    WriteFile(dir / "bad.js", "function Run() {\n  nope();\n}\n");
    CliRun r = Cli({"script", dir / "bad.js"});
    EXPECT_EQ(r.status, 1);
    // The message names the macro's path, the error and the source line with its indentation.
    EXPECT_NE(r.err.find("message: " + (dir / "bad.js") + " - nope is not defined |   nope();\n"),
              std::string::npos)
        << r.err;
    // A macro file that does not exist fails with the same status.
    EXPECT_EQ(Cli({"script", dir / "none.js"}).status, 1);
}

// The extension decides the language, in any letter case: a VBScript "Run" that takes no
// argument fails with VBScript's own error, as every run passes one; a ".txt" macro is
// JavaScript.
TEST_F(CliScriptTest, TheExtensionChoosesVbScriptInAnyCase) {
    WriteFile(dir / "m.VbS",
              "Sub Run(arg)\r\n    ResultLog TypeName(arg) & \" \" & arg\r\nEnd Sub\r\n");
    CliRun r = Cli({"script", dir / "m.VbS"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "String Test\n");

    WriteFile(dir / "none.VBS", "Sub Run()\r\n    ResultLog \"never\"\r\nEnd Sub\r\n");
    r = Cli({"script", dir / "none.VBS"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("message: " + (dir / "none.VBS") +
                         " - Wrong number of arguments or invalid property assignment | "),
              std::string::npos)
        << r.err;

    WriteFile(dir / "m.txt", "function Run() { ResultLog(typeof Run); }\n");
    r = Cli({"script", dir / "m.txt"});
    EXPECT_EQ(r.out, "function\n") << r.err;
}

// No one can answer a dialog in a batch run: the one a member opens is cancelled and the
// macro goes on.
TEST_F(CliScriptTest, ADialogAMacroOpensIsCancelled) {
    WriteFile(dir / "ftp.js", "function Run() { FTPOpen(); ResultLog('went on'); }\n");
    CliRun r = Cli({"script", dir / "ftp.js"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "went on\n");
}

}  // namespace
}  // namespace quodex::testing
