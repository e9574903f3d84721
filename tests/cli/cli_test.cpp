// quodex-cli run as a separate process, as scripts run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// home goes to the program as QUODEX_HOME and dir holds the documents. GoogleTest builds the
// fixture anew for each test, so neither is shared.
class CliTest : public ::testing::Test {
  protected:
    // dir also takes the captured output, so no document may be named out or err. Each run
    // overwrites both, but a CliRun keeps its own texts.
    CliRun Cli(const std::vector<std::string>& args) { return RunCli(home.Path(), args, dir); }

    // Labels count from 1 while start in the printed states counts from 0, so start=5 means that
    // L6 comes first.
    std::string Numbered(int count) {
        std::string s;
        for (int i = 1; i <= count; ++i)
            s += "L" + std::to_string(i) + "\r\n";
        return s;
    }

    // The test for existence must come first, because is_empty throws on a missing path.
    bool TempFolderEmpty() {
        std::string temp = home.Path() + "temp";
        return !std::filesystem::exists(temp) || std::filesystem::is_empty(temp);
    }

    TempDir home;
    TempDir dir;
};

TEST_F(CliTest, CountsReaderLines) {
    // By CR LF alone, b to d is one line with a lone CR and LF inside: 3 lines. --cr-only lets the
    // lone CR end a line too, which gives 4; the lone LF still ends none.
    WriteFile(dir / "f.txt", "a\r\nb\rc\nd\r\ne");
    CliRun r = Cli({"count", dir / "f.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "3\n");
    EXPECT_EQ(Cli({"count", dir / "f.txt", "--cr-only"}).out, "4\n");
    // With its progress, which goes to a terminal only: the same count, nothing else.
    CliRun progress = Cli({"count", "--progress", dir / "f.txt"});
    EXPECT_EQ(progress.status, 0);
    EXPECT_EQ(progress.out, "3\n");
    EXPECT_EQ(progress.err, "");
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big += "line\r\n";
    WriteFile(dir / "big.txt", big + "last");
    EXPECT_EQ(Cli({"count", "--progress", dir / "big.txt"}).out, "200001\n");
}

TEST_F(CliTest, LinesWritesTheRangeWithCrLf) {
    WriteFile(dir / "f.txt", "a\r\nb\nx\r\nc\rd\r\ne");
    CliRun r = Cli({"lines", dir / "f.txt", "2-3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "b\r\nx\r\ncd\r\n");

    // A range longer than a block comes out whole.
    WriteFile(dir / "big.txt", Numbered(120000));
    r = Cli({"lines", dir / "big.txt", "3-110000"});
    std::string all = Numbered(120000);
    std::size_t from = all.find("L3\r\n");
    std::size_t to = all.find("L110001\r\n");
    EXPECT_EQ(r.out, all.substr(from, to - from));

    r = Cli({"lines", dir / "f.txt", "10-20"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "message: Line could not be found.\n");
}

TEST_F(CliTest, SessionPrintsTheStateAfterEveryStep) {
    WriteFile(dir / "f.txt", Numbered(12));
    // Twelve lines in blocks of 5 start at 0, 5 and 10. total stays at 10 when prior goes back,
    // while depth counts that step. A step that cannot move prints result=0, and the run still
    // exits with 0. goto:3 lands on start=2 with 6 lines, so total becomes 8.
    CliRun r = Cli({"session", "--block", "5", dir / "f.txt", "next", "prior", "prior", "next",
                    "next", "next", "dump", "goto:3", "range:11-12", "goto:13"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "open result=1 start=0 total=5 lines=5 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
        "next result=1 start=5 total=10 lines=5 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
        "prior result=1 start=0 total=10 lines=5 eof=0 depth=1 edit=0 goto=0 ends=crlf\n"
        "prior result=0 start=0 total=10 lines=5 eof=0 depth=1 edit=0 goto=0 ends=crlf\n"
        "next result=1 start=5 total=10 lines=5 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
        "next result=1 start=10 total=12 lines=2 eof=1 depth=0 edit=0 goto=0 ends=crlf\n"
        "next result=0 start=10 total=12 lines=2 eof=1 depth=0 edit=0 goto=0 ends=crlf\n"
        "| L11\r\n"
        "| L12\r\n"
        "dump result=1 start=10 total=12 lines=2 eof=1 depth=0 edit=0 goto=0 ends=crlf\n"
        // After the end a line behind is read again; only lines past the last are not.
        "goto:3 result=1 start=2 total=8 lines=6 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
        "range:11-12 result=1 start=10 total=12 lines=2 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
        "message: Line could not be found.\n"
        "goto:13 result=0 start=10 total=12 lines=2 eof=1 depth=0 edit=0 goto=0 ends=crlf\n");
}

TEST_F(CliTest, EditSessionSavesEditsAndLeavesTheTempFolderEmpty) {
    WriteFile(dir / "f.txt", Numbered(6));
    // set counts from 1 inside the current block: after next the block is L3 and L4, so set:1
    // changes L3 and set:9 finds no line. save goes back to the first block, so the last next
    // shows start=2 again.
    CliRun r = Cli({"session", "--edit", "--block", "2", dir / "f.txt", "next", "set:1:new",
                    "set:9:x", "save", "next"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "open result=1 start=0 total=2 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n"
              "next result=1 start=2 total=4 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n"
              "set:1:new result=1 start=2 total=4 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n"
              "set:9:x result=0 start=2 total=4 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n"
              "save result=1 start=0 total=2 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n"
              "next result=1 start=2 total=4 lines=2 eof=0 depth=0 edit=1 goto=0 ends=crlf\n");
    std::string expected = Numbered(6);
    expected.replace(expected.find("L3"), 2, "new");
    EXPECT_EQ(ReadFile(dir / "f.txt"), expected);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(CliTest, QuestionsAreAnsweredFromTheCommandLine) {
    WriteFile(dir / "f.txt", Numbered(6));
    // goto:1 lies behind the block that holds the unsaved edit, so the program asks first. The
    // answer no makes the step fail with start still 2, and the file keeps its old text.
    CliRun r = Cli({"session", "--edit", "--block", "2", "--answer", "no", dir / "f.txt", "next",
                    "set:1:unsaved", "goto:1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("question: Your currently in edit mode and the line your searching "
                         "for is back"),
              std::string::npos);
    EXPECT_NE(r.out.find("goto:1 result=0 start=2 total=4 lines=2 eof=0 depth=0 edit=1"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir / "f.txt"), Numbered(6));
    EXPECT_TRUE(TempFolderEmpty());

    // Without --edit save is refused. A session prints its messages on standard output, directly
    // before the step's state.
    r = Cli({"session", "--block", "2", dir / "f.txt", "save"});
    EXPECT_NE(r.out.find("message: The file must be opened in edit mode first?\n"
                         "save result=0"),
              std::string::npos);
}

// Lines end as the file's first bytes say, or as --line-ends or the configuration say; the lines
// printed keep the document's line end.
TEST_F(CliTest, LineEndsComeFromTheFileTheOptionOrTheConfiguration) {
    WriteFile(dir / "f.txt", "one\ntwo\nthree\n");
    EXPECT_EQ(Cli({"count", dir / "f.txt"}).out, "3\n");
    // The file holds no CR LF, so read by crlf its whole text is one line.
    EXPECT_EQ(Cli({"count", "--line-ends", "crlf", dir / "f.txt"}).out, "1\n");
    EXPECT_EQ(Cli({"lines", dir / "f.txt", "2-3"}).out, "two\nthree\n");
    EXPECT_EQ(Cli({"session", "--block", "2", dir / "f.txt", "dump"}).out,
              "open result=1 start=0 total=2 lines=2 eof=0 depth=0 edit=0 goto=0 ends=lf\n"
              "| one\n"
              "| two\n"
              "dump result=1 start=0 total=2 lines=2 eof=0 depth=0 edit=0 goto=0 ends=lf\n");
    // The configuration replaces the detection, and the option wins over the configuration: auto
    // brings the detection back and the count returns to 3.
    WriteFile(home.Path() + "config.ini", "[Settings]\r\nLineEnds=crlf\r\n");
    EXPECT_EQ(Cli({"count", dir / "f.txt"}).out, "1\n");
    EXPECT_EQ(Cli({"count", "--line-ends", "auto", dir / "f.txt"}).out, "3\n");
}

TEST_F(CliTest, BadInputFailsWithAClearError) {
    WriteFile(dir / "f.txt", Numbered(3));
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"count", dir / "missing.txt"}, "no such file: " + dir / "missing.txt"},
        {{"session", dir / "f.txt", "jump"}, "unknown step 'jump'"},
        {{"session", dir / "f.txt", "goto:x"}, "malformed number 'x'"},
        {{"session", "--block", "ten", dir / "f.txt"}, "malformed number 'ten'"},
        {{"lines", dir / "f.txt", "1500"}, "malformed range '1500'"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
    };
    // Standard output must stay empty even when the document is good and only a step is bad, so
    // the steps have to be checked before the open state is printed.
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_NE(r.status, 0) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace quodex::testing

namespace quodex::testing {
namespace {

TEST_F(CliTest, DefaultsComeFromTheConfiguration) {
    WriteFile(home.Path() + "config.ini",
              "[Settings]\r\nedtDefLines=3\r\nedtBackBufs=1\r\ncbCRtoCRLF=1\r\n");
    WriteFile(dir / "f.txt", "a\rb\rc\rd\re\rf\rg\r");
    // Seven lines in blocks of 3 start at 0, 3 and 6. One back buffer allows one step back, so the
    // second prior prints result=0 and start stays 3. eof and total keep the values reached at the
    // end.
    CliRun r = Cli({"session", dir / "f.txt", "next", "next", "prior", "prior"});
    EXPECT_EQ(r.out,
              "open result=1 start=0 total=3 lines=3 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
              "next result=1 start=3 total=6 lines=3 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
              "next result=1 start=6 total=7 lines=1 eof=1 depth=0 edit=0 goto=0 ends=crlf\n"
              "prior result=1 start=3 total=7 lines=3 eof=1 depth=1 edit=0 goto=0 ends=crlf\n"
              "prior result=0 start=3 total=7 lines=3 eof=1 depth=1 edit=0 goto=0 ends=crlf\n");
    EXPECT_EQ(Cli({"count", dir / "f.txt"}).out, "7\n");
    // The options win over the configuration. A block of 7 takes in every line but leaves eof=0;
    // the end shows only when next finds nothing more.
    EXPECT_EQ(Cli({"session", "--block", "7", "--back-buffers", "0", dir / "f.txt", "next"}).out,
              "open result=1 start=0 total=7 lines=7 eof=0 depth=0 edit=0 goto=0 ends=crlf\n"
              "next result=0 start=0 total=7 lines=7 eof=1 depth=0 edit=0 goto=0 ends=crlf\n");
}

}  // namespace
}  // namespace quodex::testing
