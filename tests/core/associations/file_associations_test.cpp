/*
 * Checks how AssociateFiles registers the program with a Linux desktop. One call writes three
 * things under the user's folders: the desktop entry, a MIME package for extensions without a
 * known type, and the default and added lists in mimeapps.list. It also reports the mime folder
 * through a callback. The main test runs it twice to show that the second call adds to what the
 * first left.
 */
#include "associations/file_associations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "associations/desktop_files.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// A private set of desktop folders below one temporary directory, so the real user settings are
// not touched. dir is declared first because the other paths are built from it.
struct Desktop {
    TempDir dir;
    DesktopFolders folders;
    Desktop() {
        folders.dataHome = dir / "data";
        folders.configHome = dir / "config";
        folders.dataDirs = {dir / "data", dir / "system"};
        std::filesystem::create_directories(dir / "system/mime");
        // Only .txt, .csv and .log have a type here; any other extension the tests use needs one
        // made for it.
        WriteFile(dir / "system/mime/globs2",
                  "# weight:type:glob\n50:text/plain:*.txt\n50:text/csv:*.csv\n"
                  "50:text/x-log:*.log\n");
    }
};

TEST(FileAssociations, ExecQuotesThePathAsTheDesktopEntryRulesAsk) {
    EXPECT_EQ(ExecArgument("/opt/quodex/quodex"), "\"/opt/quodex/quodex\"");
    // Quotes, dollar signs and backticks get a backslash, which is then doubled because the value
    // is also an escaped string. A backslash therefore ends up as four, and a percent sign is
    // doubled so that it is not read as a field code.
    EXPECT_EQ(ExecArgument("/opt/my apps/q\"o$d`ex\\%"),
              "\"/opt/my apps/q\\\\\"o\\\\$d\\\\`ex\\\\\\\\%%\"");
}

TEST(FileAssociations, TheEntryThePackageAndTheListHoldExactlyTheirLines) {
    Desktop desktop;
    // Existing content with a comment, a foreign type and other programs' entries, to show that
    // each of them survives.
    WriteFile(
        desktop.dir / "config-list",
        "# mine\n[Default Applications]\ntext/x-log=other.desktop;\nimage/png=viewer.desktop;\n"
        "\n[Added Associations]\ntext/csv=sheet.desktop;\n");
    std::filesystem::create_directories(desktop.folders.configHome);
    std::filesystem::rename(desktop.dir / "config-list",
                            desktop.folders.configHome + "/mimeapps.list");
    std::vector<std::string> updated;
    // The patterns become default applications and the second list becomes added associations.
    // .log and .csv have types already, while .cfg and .js do not.
    Association association{
        "/opt/quodex/quodex", "/opt/quodex/quodex.svg", {"*.log;*.cfg"}, {".csv", ".js"}, false};
    ASSERT_TRUE(AssociateFiles(desktop.folders, association, [&](const std::string& folder) {
                    updated.push_back(folder);
                }).ok());
    // As a default the program goes in front of other.desktop; as an added association it goes
    // behind sheet.desktop. New types are appended to the end of their own section.
    EXPECT_EQ(ReadFile(desktop.folders.configHome + "/mimeapps.list"),
              "# mine\n[Default Applications]\ntext/x-log=quodex.desktop;other.desktop;\n"
              "image/png=viewer.desktop;\napplication/x-quodex-cfg=quodex.desktop;\n"
              "\n[Added Associations]\ntext/csv=sheet.desktop;quodex.desktop;\n"
              "application/x-quodex-js=quodex.desktop;\n");
    // The package holds only the two made-up types; .log and .csv are absent because globs2
    // already knows them.
    EXPECT_EQ(ReadFile(desktop.folders.dataHome + "/mime/packages/quodex.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-quodex-cfg\">\n    <comment>.cfg file</comment>\n"
              "    <glob pattern=\"*.cfg\"/>\n  </mime-type>\n"
              "  <mime-type type=\"application/x-quodex-js\">\n    <comment>.js file</comment>\n"
              "    <glob pattern=\"*.js\"/>\n  </mime-type>\n"
              "</mime-info>\n");
    EXPECT_EQ(updated, std::vector<std::string>{desktop.folders.dataHome + "/mime"});
    const std::string entry = ReadFile(desktop.folders.dataHome + "/applications/quodex.desktop");
    EXPECT_NE(entry.find("\nExec=\"/opt/quodex/quodex\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/opt/quodex/quodex\" /e %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/opt/quodex/quodex\" /p %f\n"), std::string::npos);
    // The entry offers the /e and /p commands but no /a.
    EXPECT_EQ(entry.find(" /a "), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=text/x-log;application/x-quodex-cfg;text/csv;"
                         "application/x-quodex-js;\n"),
              std::string::npos);

    // Again with text files: ".dat" needs a type of its own, added to those already there.
    updated.clear();
    // The last value is now true, which brings in .dat although no pattern names it.
    association = {"/opt/quodex/quodex", "/opt/quodex/quodex.svg", {"*.txt"}, {}, true};
    ASSERT_TRUE(AssociateFiles(desktop.folders, association, [&](const std::string& folder) {
                    updated.push_back(folder);
                }).ok());
    EXPECT_EQ(updated, std::vector<std::string>{desktop.folders.dataHome + "/mime"});
    const std::string list = ReadFile(desktop.folders.configHome + "/mimeapps.list");
    EXPECT_NE(list.find("text/plain=quodex.desktop;\n"), std::string::npos);
    EXPECT_NE(list.find("application/x-quodex-dat=quodex.desktop;\n"), std::string::npos);
    // Types from the first call stay in front and the new ones follow, so repeated calls do not
    // lose earlier associations.
    EXPECT_NE(ReadFile(desktop.folders.dataHome + "/applications/quodex.desktop")
                  .find("MimeType=text/x-log;application/x-quodex-cfg;text/csv;"
                        "application/x-quodex-js;text/plain;application/x-quodex-dat;\n"),
              std::string::npos);

    // The validator is an optional tool, so its check runs only where the command is found.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        const std::string check =
            "desktop-file-validate '" + desktop.folders.dataHome + "/applications/quodex.desktop'";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
}

TEST(FileAssociations, AConfigFolderThatIsAFileFails) {
    Desktop desktop;
    // With a plain file in the place of the config folder, mimeapps.list cannot be created inside
    // it.
    WriteFile(desktop.folders.configHome, "not a folder");
    const Status associated = AssociateFiles(
        desktop.folders, {"/q", "/q.svg", {"*.log"}, {}, false}, MimeDatabaseUpdate{});
    ASSERT_FALSE(associated.ok());
    EXPECT_EQ(associated.error(), "Error creating file associations");
    // Blanks around a pattern are dropped, and empty pieces and a bare "*" yield no extension.
    EXPECT_EQ(ExtensionsOfPatterns("*.a; *.b;;*"), (std::vector<std::string>{".a", ".b"}));
}

}  // namespace
}  // namespace quodex::testing
