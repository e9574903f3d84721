/*
 * Checks how a command is put together, without starting anything: which kind of launch is picked,
 * and which program and argument list go with it.
 */
#include "highlighters/run_command.h"

#include <gtest/gtest.h>

namespace quodex {
namespace {

using Words = std::vector<std::string>;

// Because splitting comes first, the blank and semicolon in the file name cannot break it apart:
// quoted or bare, %1 becomes exactly one argument.
TEST(RunFileCommand, ParametersAreSplitBeforeTheFileNameGoesIn) {
    const std::string file = "/home/u/my dir/a;b.sh";
    auto console = BuildRunFileCommand(file, "/usr/bin/bash", "-x \"%1\" %1 --tag=\"a b\"", true);
    EXPECT_EQ(console.kind, RunFileCommand::Kind::CaptureOutput);
    EXPECT_EQ(console.program, "/usr/bin/bash");
    EXPECT_EQ(console.arguments, (Words{"-x", file, file, "--tag=a b"}));

    auto opened = BuildRunFileCommand(file, "", "", false);
    EXPECT_EQ(opened.kind, RunFileCommand::Kind::OpenWithDesktop);
    EXPECT_EQ(opened.program, file);

    auto started = BuildRunFileCommand(file, "/opt/tool/run", "%1", false);
    EXPECT_EQ(started.kind, RunFileCommand::Kind::StartProgram);
    // The working folder is that of the program, not of the file being run.
    EXPECT_EQ(started.workingFolder, "/opt/tool/");
}

TEST(ContextHelpTarget, ByTheHelpFilesKind) {
    EXPECT_EQ(BuildContextHelpTarget("", "", "w").kind, ContextHelpTarget::Kind::OwnHelp);
    EXPECT_EQ(BuildContextHelpTarget("/h/api.CHM", "", "w").kind,
              ContextHelpTarget::Kind::OpenHelpFile);
    // The word under the cursor likewise stays one argument, blank and semicolon included.
    auto program = BuildContextHelpTarget("/usr/bin/man", "-k %CurrentWord%", "printf; rm");
    EXPECT_EQ(program.kind, ContextHelpTarget::Kind::StartProgram);
    EXPECT_EQ(program.arguments, (Words{"-k", "printf; rm"}));
}

}  // namespace
}  // namespace quodex
