// quodex-cli delete-field run as a separate process, as scripts run it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// home receives output.txt when no --output is given; dir holds the input and the captured output.
class DeleteFieldCliTest : public ::testing::Test {
  protected:
    CliRun Cli(std::vector<std::string> args) {
        args.insert(args.begin(), "delete-field");
        return RunCli(home.Path(), args, dir);
    }

    TempDir home;
    TempDir dir;
};

TEST_F(DeleteFieldCliTest, JoinsShortRecordsAndPrintsTheSummary) {
    WriteFile(dir / "in.dat", "a,b\r\nc,d\r\ne,f,g\r\n");
    // The first two lines have 2 fields each, fewer than 3, so they are joined with nothing
    // between: a,bc,d. Dropping field 2 leaves a and d, and each field kept is followed by the
    // delimiter. The summary counts the 3 lines read, not the 2 records written.
    CliRun r = Cli({dir / "in.dat", "--delimiter", ",", "--field", "2", "--fields", "3", "--output",
                    dir / "result.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "message: 3 Records processed successfully\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "result.txt"), "a,d,\r\ne,g,\r\n");
}

TEST_F(DeleteFieldCliTest, WritesToTheProgramFolderByDefaultWithoutJoining) {
    WriteFile(dir / "in.dat", "1|2\r\n3\r\n");
    CliRun r = Cli({dir / "in.dat", "--delimiter", "|", "--field", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "message: 2 Records processed successfully\n");
    EXPECT_EQ(ReadFile(home.Path() + "output.txt"), "2|\r\n\r\n");
}

// An LF file is read and written with its own line ends; --line-ends can say otherwise.
TEST_F(DeleteFieldCliTest, LinesEndAsTheFileSaysUnlessToldOtherwise) {
    WriteFile(dir / "in.dat", "a,b,c\nd,e,f\n");
    // With crlf the fields of the single line are a, b, c LF d, e and f LF. Only b goes, and the
    // closing delimiter lands after the last LF, before the CR LF that ends the record.
    struct Case {
        std::vector<std::string> extra;
        const char* summary;
        const char* result;
    } cases[] = {
        {{}, "message: 2 Records processed successfully\n", "a,c,\nd,f,\n"},
        {{"--line-ends", "lf"}, "message: 2 Records processed successfully\n", "a,c,\nd,f,\n"},
        // Read by CR LF, the file is one line that holds its LFs.
        {{"--line-ends", "crlf"},
         "message: 1 Records processed successfully\n",
         "a,c\nd,e,f\n,\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {dir / "in.dat", "--delimiter",     ",", "--field", "2",
                                         "--output",     dir / "result.txt"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.summary);
        EXPECT_EQ(ReadFile(dir / "result.txt"), c.result);
    }
    // A value outside the three is refused with status 2, apart from the status 1 of a record that
    // fails.
    CliRun bad = Cli({dir / "in.dat", "--delimiter", ",", "--field", "2", "--line-ends", "mac"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--line-ends takes auto, crlf or lf, not mac"), std::string::npos);
}

TEST_F(DeleteFieldCliTest, AUtf8DelimiterIsTakenWithAllItsBytes) {
    // "§" is C2 A7 and "©" C2 A9: the field between two "§" goes, and no half character stays.
    WriteFile(dir / "in.dat", "a§©§c\r\nd§e§f\r\n");
    // The delimiter and the field share the byte C2, so a match on the first byte alone would cut
    // © in half.
    CliRun r =
        Cli({dir / "in.dat", "--delimiter", "§", "--field", "2", "--output", dir / "result.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "message: 2 Records processed successfully\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "result.txt"), "a§c§\r\nd§f§\r\n");
}

TEST_F(DeleteFieldCliTest, ARecordLackingTheFieldIsReportedWithItsLine) {
    WriteFile(dir / "in.dat", "a;b;c\r\nd;e\r\nf;g;h\r\n");
    CliRun r =
        Cli({dir / "in.dat", "--delimiter", ";", "--field", "3", "--output", dir / "result.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "message: Error Deleting Field from record, Line:2\n"
              "message: 2 Records processed successfully\n");
    EXPECT_EQ(ReadFile(dir / "result.txt"), "a;b;\r\n");
}

TEST_F(DeleteFieldCliTest, BadArgumentsFailWithAClearError) {
    WriteFile(dir / "in.dat", "a,b\r\n");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty delimiter and one of two characters are both refused. § alone is accepted although
    // it takes two bytes, so the check has to count characters, not bytes.
    const std::vector<Case> cases = {
        {{dir / "in.dat", "--field", "1"}, "usage: quodex-cli delete-field"},
        {{dir / "in.dat", "--delimiter", ",", "--field", "x"}, "malformed number 'x'"},
        {{dir / "in.dat", "--delimiter", "", "--field", "1"}, "one character"},
        {{dir / "in.dat", "--delimiter", ",;", "--field", "1"},
         "the delimiter must be one character"},
        {{dir / "in.dat", "--delimiter", "§,", "--field", "1"},
         "the delimiter must be one character"},
        {{dir / "missing.dat", "--delimiter", ",", "--field", "1"}, "no such file"},
        {{dir / "in.dat", "--delimiter", ",", "--field", "1", "--output", dir / "no/such/out"},
         dir / "no/such/"},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_NE(r.status, 0) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace quodex::testing
