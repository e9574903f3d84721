/*
 * Checks how a start command is split into a document and a switch, and how the window title
 * follows from the document. JoinCommandLine builds the one string that ParseCommandLine reads, so
 * a path with spaces must survive the two in turn. The title depends on the document's name, its
 * place and two flags.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window_title.h"

namespace quodex {
namespace {

struct CommandLineCase {
    std::string line;
    std::string document;
    StartSwitch switchUsed;
};

TEST(CommandLine, FindsTheDocumentAndTheSwitch) {
    // The first word is the program and is not taken as the document. Of two switches the later
    // one counts, and /dev/x.txt is a path although it begins like /d.
    const std::vector<CommandLineCase> cases = {
        {"/opt/q/quodex", "", StartSwitch::None},
        {"\"/opt/my q/quodex\"   ", "", StartSwitch::None},
        {"quodex \"/data/big file.log\"", "/data/big file.log", StartSwitch::None},
        {"quodex /e /data/x.txt", "/data/x.txt", StartSwitch::Edit},
        // "/e" last is the document: the switch needs a space after it.
        {"quodex /data/x.txt /e", "/e", StartSwitch::None},
        {"quodex /d /data/x.txt", "/data/x.txt", StartSwitch::Debug},
        {"quodex /p /data/x.txt", "/data/x.txt", StartSwitch::Print},
        {"quodex /a /data/x.txt", "/data/x.txt", StartSwitch::Associate},
        {"quodex /p /e /data/x.txt", "/data/x.txt", StartSwitch::Edit},
        {"quodex /dev/x.txt", "/dev/x.txt", StartSwitch::None},
        {"quodex /d", "/d", StartSwitch::Debug},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        StartRequest request = ParseCommandLine(c.line);
        EXPECT_EQ(request.document, c.document);
        EXPECT_EQ(request.switchUsed, c.switchUsed);
    }
}

TEST(CommandLine, JoinQuotesArgumentsWithSpaces) {
    EXPECT_EQ(JoinCommandLine({"quodex", "/e", "/data/big file.log"}),
              "quodex /e \"/data/big file.log\"");
    EXPECT_EQ(ParseCommandLine(JoinCommandLine({"quodex", "/data/big file.log"})).document,
              "/data/big file.log");
}

TEST(WindowTitle, FollowsNameModeAndTemplates) {
    EXPECT_EQ(WindowTitle("", "/home/q/", false, true), "Quodex - Untitled");
    // The same ending gives Untitled in the templates folder under /home/q/ but the plain name
    // elsewhere.
    EXPECT_EQ(WindowTitle("/home/q/templates/a.QTF", "/home/q/", false, true), "Quodex - Untitled");
    EXPECT_EQ(WindowTitle("/data/a.qtf", "/home/q/", false, true), "a.qtf");
    EXPECT_EQ(WindowTitle("/data/a.txt", "/home/q/", false, true), "a.txt");
    EXPECT_EQ(WindowTitle("/data/a.txt", "/home/q/", false, false), "a.txt (ReadOnly)");
    // The third argument set or the fourth clear is enough for the ReadOnly mark.
    EXPECT_EQ(WindowTitle("/data/a.txt", "/home/q/", true, true), "a.txt (ReadOnly)");
}

}  // namespace
}  // namespace quodex
