/*
 * Takes user toolbars through their life on disk: loading, creating, editing, saving, renaming and
 * deleting. A collection is pointed at a folder with LoadFolder first, and new toolbars then get a
 * subfolder there with a toolbar.xml inside. Buttons are edited through references, written back
 * with Write, and reach the file when the toolbar is saved. A second collection loaded from the
 * same folder shows what was really stored. Toolbars come in two kinds, those holding their
 * scripts in the buttons and external ones that use a script file.
 */
#include "toolbars/user_toolbars.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Names come in button order, so comparing the lists checks positions as well as presence.
std::vector<std::string> ButtonNames(const THWToolbar& toolbar) {
    std::vector<std::string> names;
    for (int i = 0; i < toolbar.ButtonCount(); ++i)
        names.push_back(toolbar.ButtonAt(i).Name);
    return names;
}

TEST(UserToolbar, AFileIsReadAsItsAttributesAndButtons) {
    TempDir dir;
    WriteFile(dir / "toolbar.xml",
              "<toolbar name=\"Data\" highlighters=\"MySQL\\Perl\" showcaptions=\"False\">"
              "<button name=\"Run\" hint=\"Runs\" image=\"run.ico\"><![CDATA[a < b && c]]></button>"
              "<!-- a note -->"
              "<button name=\"Two\"/></toolbar>");
    THWToolbar toolbar;
    ASSERT_TRUE(toolbar.Load(dir / "toolbar.xml"));
    EXPECT_EQ(toolbar.Name(), "Data");
    EXPECT_FALSE(toolbar.IsExternal());
    EXPECT_FALSE(toolbar.ShowCaptions());
    EXPECT_EQ(toolbar.Folder(), dir.Path());
    // A backslash separates the names in the attribute. The tie checks below depend on that form:
    // "SQL" matches because it ends "MySQL" just before a separator, while "My" is followed by "S"
    // and does not match.
    EXPECT_EQ(toolbar.Highlighters(), (std::vector<std::string>{"MySQL", "Perl"}));
    // The comment between the two buttons is skipped and takes up no position.
    EXPECT_EQ(ButtonNames(toolbar), (std::vector<std::string>{"Run", "Two"}));
    EXPECT_EQ(toolbar.ButtonAt(0).Hint, "Runs");
    EXPECT_EQ(toolbar.ButtonAt(0).Script, "a < b && c");
    // The script becomes the body of a function, set on its own line with CRLF line ends.
    EXPECT_EQ(toolbar.ButtonAt(0).RunScriptText(), "function Run() {\r\na < b && c\r\n}\r\n");
    // The icon is looked up in the toolbar's folder. No run.ico was written, so a path is given
    // whether or not the file exists.
    EXPECT_EQ(toolbar.IconPath(toolbar.ButtonAt(0)), dir / "run.ico");
    // Ties are a text search: "SQL" is found in "MySQL\".
    for (const auto& [name, tied] : std::vector<std::pair<std::string, bool>>{{"SQL", true},
                                                                              {"MySQL", true},
                                                                              {"Perl", true},
                                                                              {"perl", false},
                                                                              {"My", false},
                                                                              {"", false}})
        EXPECT_EQ(toolbar.IsTiedTo(name), tied) << name;

    THWToolbar unreadable;
    // A failed load returns false and leaves a new toolbar without a name or buttons.
    EXPECT_FALSE(unreadable.Load(dir / "none.xml"));
    EXPECT_EQ(unreadable.Name(), "");
    EXPECT_EQ(unreadable.ButtonCount(), 0);
}

// Text that is not recognised counts as true, so captions stay visible for "maybe", "7" or an
// empty value. Both spellings of false and "0" turn them off.
TEST(UserToolbar, ShowCaptionsIsTrueUnlessItReadsAsFalse) {
    for (const auto& [text, shown] : std::vector<std::pair<std::string, bool>>{{"", true},
                                                                               {"True", true},
                                                                               {"maybe", true},
                                                                               {"1", true},
                                                                               {"7", true},
                                                                               {"False", false},
                                                                               {"false", false},
                                                                               {"0", false}})
        EXPECT_EQ(ShowCaptionsValue(text), shown) << text;
}

TEST(UserToolbars, AToolbarIsMadeEditedSavedAndReadBack) {
    TempDir dir;
    THWToolbars toolbars;
    // The folder does not exist yet. Loading it counts as finding no toolbars, and it still
    // becomes the place where NewToolbar creates its folders.
    toolbars.LoadFolder(dir / "toolbars");
    EXPECT_EQ(toolbars.ToolbarCount(), 0);
    Result<THWToolbar*> made = toolbars.NewToolbar("Data Tools");
    ASSERT_TRUE(made.ok()) << made.error();
    THWToolbar& toolbar = *made.value();
    EXPECT_EQ(toolbar.Path(), dir / "toolbars/Data Tools/toolbar.xml");
    for (const char* name : {"One", "Two", "Three"}) {
        THWButton& button = toolbar.AddButton(name);
        button.Hint = std::string("hint of ") + name;
        // The script holds "]]>" on purpose, since that sequence would end a CDATA section early
        // when the toolbar is saved.
        button.Script = std::string("Quodex.ResultLog(\"") + name + "\"); // ]]> <x>";
        button.Write();
    }
    // Button names are compared without regard to letter case, both here and in FindButton.
    EXPECT_FALSE(toolbar.IsButtonNameFree("two"));
    EXPECT_TRUE(toolbar.IsButtonNameFree("Four"));
    EXPECT_EQ(toolbar.FindButton("THREE"), &toolbar.ButtonAt(2));
    toolbar.MoveButtonLeft(toolbar.ButtonAt(0));  // at the end already
    toolbar.MoveButtonRight(toolbar.ButtonAt(2));
    EXPECT_EQ(ButtonNames(toolbar), (std::vector<std::string>{"One", "Two", "Three"}));
    // From One, Two, Three the first move gives Two, One, Three. Position 2 is then Three, and
    // moving it left gives Two, Three, One.
    toolbar.MoveButtonRight(toolbar.ButtonAt(0));
    toolbar.MoveButtonLeft(toolbar.ButtonAt(2));
    EXPECT_EQ(ButtonNames(toolbar), (std::vector<std::string>{"Two", "Three", "One"}));
    // This removes Three, so position 1 now belongs to One, which is the button edited next.
    EXPECT_TRUE(toolbar.DeleteButton(toolbar.ButtonAt(1)));
    THWButton& edited = toolbar.ButtonAt(1);
    edited.Script = "second body";
    edited.Write();
    toolbar.SetShowCaptions(false);
    EXPECT_TRUE(toolbar.AddHighlighter("SQL"));
    // Adding compares names without case, so "sql" is a duplicate of "SQL", although IsTiedTo does
    // tell case apart.
    EXPECT_FALSE(toolbar.AddHighlighter("sql"));
    EXPECT_TRUE(toolbar.AddHighlighter("Perl"));
    toolbar.RemoveHighlighter("SQL");
    EXPECT_TRUE(toolbar.IsTiedTo("Perl"));
    ASSERT_TRUE(toolbar.Save().ok());
    // The file is compared byte for byte, so attribute order, indentation and the empty image and
    // action attributes are part of the format. The "]]>" in the script is split over two CDATA
    // sections: the first ends with "]]" and the second begins with ">".
    EXPECT_EQ(ReadFile(toolbar.Path()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<toolbar name=\"Data Tools\" showcaptions=\"False\" highlighters=\"Perl\">\n"
              "  <button name=\"Two\" hint=\"hint of Two\" image=\"\" action=\"\">"
              "<![CDATA[Quodex.ResultLog(\"Two\"); // ]]]]><![CDATA[> <x>]]></button>\n"
              "  <button name=\"One\" hint=\"hint of One\" image=\"\" action=\"\">"
              "<![CDATA[second body]]></button>\n"
              "</toolbar>\n");

    THWToolbars again;
    again.LoadFolder(dir / "toolbars");
    ASSERT_EQ(again.ToolbarCount(), 1);
    THWToolbar* read = again.FindToolbar("data tools");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->ShowCaptions());
    EXPECT_EQ(ButtonNames(*read), (std::vector<std::string>{"Two", "One"}));
    // Reading joins the two CDATA sections again, so the script comes back as it was typed.
    EXPECT_EQ(read->ButtonAt(0).Script, "Quodex.ResultLog(\"Two\"); // ]]> <x>");
    ASSERT_TRUE(read->Save().ok());
    EXPECT_EQ(ReadFile(read->Path()), ReadFile(toolbar.Path()));
}

TEST(UserToolbars, NamesThatAreNoFolderOfTheirOwnAreRefused) {
    TempDir dir;
    THWToolbars toolbars;
    toolbars.LoadFolder(dir / "toolbars");
    for (const char* name : {"", ".", "..", ".hidden", "a/b", "../up"}) {
        Result<THWToolbar*> made = toolbars.NewToolbar(name);
        EXPECT_FALSE(made.ok()) << name;
    }
    EXPECT_EQ(toolbars.NewToolbar("a/b").error(),
              "\"a/b\" cannot be a toolbar name: the name is its folder's, so it may not be "
              "empty, hold \"/\" or begin with \".\"");
    // Joined to the toolbars folder, "../up" would lead here, beside that folder. The refusal has
    // to come before anything is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "up"));
    ASSERT_TRUE(toolbars.NewToolbar("Tools").ok());
    // Names that differ only in case count as the same toolbar, and the message repeats the name
    // as it was asked for.
    Result<THWToolbar*> twice = toolbars.NewToolbar("tools");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error(), "A toolbar named \"tools\" already exists");
}

TEST(UserToolbars, RemovingKeepsTheFileAsBackupInTheToolbarsOwnFolder) {
    TempDir dir;
    THWToolbars toolbars;
    toolbars.LoadFolder(dir / "toolbars");
    ASSERT_TRUE(toolbars.NewToolbar("First").ok());
    ASSERT_TRUE(toolbars.NewToolbar("Second").ok());
    THWToolbar* renamed = toolbars.FindToolbar("Second");
    // Renaming changes the toolbar's name but not its folder, so the file is still saved under
    // "Second" and the backup is looked for there.
    renamed->Rename("Renamed");
    ASSERT_TRUE(renamed->Save().ok());
    toolbars.DeleteToolbar(renamed);
    EXPECT_EQ(toolbars.ToolbarCount(), 1);
    EXPECT_TRUE(FileExists(dir / "toolbars/Second/toolbar.bak"));
    EXPECT_FALSE(FileExists(dir / "toolbars/Second/toolbar.xml"));
    // A hidden folder and a folder without a toolbar file are no toolbars.
    std::filesystem::create_directories(dir / "toolbars/.hidden");
    WriteFile(dir / "toolbars/.hidden/toolbar.xml", "<toolbar name=\"Hidden\"/>");
    THWToolbars again;
    again.LoadFolder(dir / "toolbars");
    // First was never saved here, so NewToolbar must have written its file. Second holds just a
    // backup by now and no longer counts.
    ASSERT_EQ(again.ToolbarCount(), 1);
    EXPECT_EQ(again.ToolbarAt(0)->Name(), "First");
    // A position past the end gives a null pointer.
    EXPECT_EQ(again.ToolbarAt(1), nullptr);
}

TEST(UserToolbars, AnExternalToolbarRunsItsOwnCopyOfTheScript) {
    TempDir dir;
    WriteFile(dir / "tools.js", "function Upper() {}\n");
    THWToolbars toolbars;
    toolbars.LoadFolder(dir / "toolbars");
    Result<THWToolbar*> made = toolbars.NewExternalToolbar("Ext", dir / "tools.js");
    ASSERT_TRUE(made.ok()) << made.error();
    THWToolbar& toolbar = *made.value();
    EXPECT_TRUE(toolbar.IsExternal());
    // The script is copied into the toolbar's folder under its own file name, and the toolbar
    // refers to that copy from then on.
    EXPECT_EQ(toolbar.ScriptPath(), dir / "toolbars/Ext/tools.js");
    EXPECT_EQ(ReadFile(dir / "toolbars/Ext/tools.js"), "function Upper() {}\n");
    THWButton& button = toolbar.AddButton("Up");
    // The action matches the name of the function in tools.js, while the button's own script is
    // left out of the saved file.
    button.Action = "Upper";
    button.Script = "not written for an external toolbar";
    button.Write();
    ASSERT_TRUE(toolbar.Save().ok());
    EXPECT_EQ(ReadFile(toolbar.Path()).find("CDATA"), std::string::npos);

    // Files named in someone else's toolbar file stay inside its folder.
    WriteFile(dir / "secret.js", "x");
    std::filesystem::create_directories(dir / "toolbars/Given");
    WriteFile(dir / "toolbars/Given/toolbar.xml",
              "<toolbar name=\"Given\" source=\"../../secret.js\">"
              "<button name=\"b\" image=\"../Ext/x.ico\" action=\"A\"/></toolbar>");
    THWToolbar given;
    ASSERT_TRUE(given.Load(dir / "toolbars/Given/toolbar.xml"));
    // The source attribute alone makes the toolbar external, even when its script path is refused.
    EXPECT_TRUE(given.IsExternal());
    EXPECT_EQ(given.ScriptPath(), std::nullopt);
    EXPECT_EQ(given.IconPath(given.ButtonAt(0)), std::nullopt);
}

}  // namespace
}  // namespace quodex::testing
