// User toolbars on the real window: made and edited on the options window's Toolbars page,
// listed under View > Toolbars, their buttons running scripts, shown with the documents they
// belong to and with the highlighters they are tied to.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "editor/script_text_editor.h"
#include "gui_fixture.h"
#include "highlighters/select_highlighter_dialog.h"
#include "options/options_dialog.h"
#include "toolbars/toolbar_dialogs.h"
#include "toolbars/toolbars_page.h"
#include "toolbars/user_toolbar_commands.h"

using quodex::Tfopts;
using quodex::gui::ManageListDialog;
using quodex::gui::OptionsDialog;
using quodex::gui::SelectHighlighterDialog;
using quodex::gui::ToolbarButtonDialog;
using quodex::gui::ToolbarDialog;
using quodex::gui::ToolbarsPage;
using quodex::gui::UserToolbarCommands;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;

namespace {

UserToolbarCommands& Toolbars(Harness& h) {
    return *h.Window().findChild<UserToolbarCommands*>();
}

// Visible as the user would see it: built and not hidden.
bool Shown(Harness& h, const char* name) {
    QToolBar* bar = Toolbars(h).Bar(name);
    return bar && !bar->isHidden();
}

// Opens Options, runs step on the Toolbars page, and answers OK.
void OnToolbarsPage(Harness& h, const std::function<void(ToolbarsPage&)>& step) {
    h.dialogRunner.On<OptionsDialog>([&](OptionsDialog& d) {
        d.Pages()->setCurrentWidget(d.Toolbars());
        step(*d.Toolbars());
        return d.Commit();
    });
    h.Trigger(quodex::gui::cmd::kOptions);
}

// The "Toolbar Button" dialog answered with a name (and hint), through its own OK checks.
void AnswerButton(Harness& h, const QString& name, const QString& hint = {}) {
    h.dialogRunner.On<ToolbarButtonDialog>([name, hint](ToolbarButtonDialog& d) {
        d.NameEdit().setText(name);
        d.HintEdit().setText(hint);
        d.Confirm();
        return d.result() == QDialog::Accepted;
    });
}

QAction* PreviewButton(ToolbarsPage& page, const QString& name) {
    for (QAction* action : page.Preview().actions())
        if (action->text() == name)
            return action;
    return nullptr;
}

// A toolbar written as a user (or someone else) would leave it, before the window starts.
void PutToolbar(const Tfopts& options, const std::string& folder, const std::string& xml) {
    const std::string path = options.ProgramFolder() + "toolbars/" + folder;
    std::filesystem::create_directories(path);
    WriteFile(path + "/toolbar.xml", xml);
}

}  // namespace

class UserToolbarsTest : public QObject {
    Q_OBJECT
  private slots:
    void AToolbarMadeOnThePageRunsItsButtonInTheWindow() {
        Harness h;
        const std::string file = h.MakeFile("a.txt", "abc\r\n");
        h.Docs().OpenDocument(file, true);
        OnToolbarsPage(h, [&](ToolbarsPage& page) {
            bool defaults = false;
            h.dialogRunner.On<ToolbarDialog>([&defaults](ToolbarDialog& d) {
                defaults = d.StandardChoice().isChecked() && d.CaptionsBox().isChecked() &&
                           d.FileEdit().isHidden();
                d.NameEdit().setText("Data");
                return true;
            });
            page.findChild<QPushButton*>("btnAdd")->click();
            QVERIFY(defaults);
            QCOMPARE(page.List().count(), 1);
            QCOMPARE(page.List().item(0)->text(), QString("Data"));

            // The button commands need a toolbar, then a button.
            page.AddButton();
            page.EditButton();
            page.List().setCurrentRow(0);
            page.DeleteButton();
            QCOMPARE(h.MessageTexts(),
                     QStringList({"Select a toolbar first", "Select a toolbar first",
                                  "Select a button first"}));
            h.ui.Clear();

            AnswerButton(h, "", "");
            page.AddButton();
            AnswerButton(h, "Upper", "Upper-cases the document");
            page.AddButton();
            AnswerButton(h, "upper");
            page.AddButton();
            AnswerButton(h, "Second");
            page.AddButton();
            QCOMPARE(h.MessageTexts(),
                     QStringList({"Enter a button name", "Button named \"upper\" already exists"}));
            QCOMPARE(page.Preview().actions().size(), 2);
            PreviewButton(page, "Upper")->trigger();
            QVERIFY(PreviewButton(page, "Upper")->isChecked());
            page.Script().SetBytes(
                "var f = Quodex.CurrentFile;\n\tf.Text = f.Text.toUpperCase();\n"
                "Quodex.ResultLog('done < ]]> &');");
            page.MoveRight();
            page.SaveToolbar();
            QCOMPARE(PreviewButton(page, "Upper")->isChecked(), true);
            QCOMPARE(page.Preview().actions().at(1)->text(), QString("Upper"));
        });
        const std::string xml = ReadFile(h.home->Path() + "toolbars/Data/toolbar.xml");
        QVERIFY(xml.find("<toolbar name=\"Data\" showcaptions=\"True\">") != std::string::npos);
        QVERIFY(xml.find("<button name=\"Upper\" hint=\"Upper-cases the document\" image=\"\" "
                         "action=\"\"><![CDATA[var f") != std::string::npos);

        // OK in the options window: the main window lists the new toolbar.
        QAction* entry = Toolbars(h).MenuEntry("Data");
        QVERIFY(entry);
        QVERIFY(h.Window().Commands().Menu("&View/Toolbars")->actions().contains(entry));
        entry->trigger();
        QVERIFY(entry->isChecked());
        QVERIFY(Shown(h, "Data"));
        QToolBar* bar = Toolbars(h).Bar("Data");
        QCOMPARE(bar->actions().size(), 2);
        QCOMPARE(bar->actions().at(1)->toolTip(), QString("Upper-cases the document"));
        bar->actions().at(1)->trigger();
        QCOMPARE(h.EditorText(), std::string("ABC"));
        QCOMPARE(h.ResultsText(), QString("done < ]]> &"));
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QVERIFY(!Shown(h, "Data"));

        // Removing keeps the file as "toolbar.bak"; the window forgets the toolbar.
        OnToolbarsPage(h, [&](ToolbarsPage& page) {
            page.List().setCurrentRow(0);
            h.ui.QueueAnswer(quodex::Answer::No);
            page.RemoveToolbar();
            QCOMPARE(page.List().count(), 1);
            page.RemoveToolbar();
            QCOMPARE(page.List().count(), 0);
        });
        QCOMPARE(h.MessageTexts().last(),
                 QString("Are you sure you want to remove toolbar \"Data\""));
        QVERIFY(FileExists(h.home->Path() + "toolbars/Data/toolbar.bak"));
        QVERIFY(!Toolbars(h).MenuEntry("Data"));
    }

    void ToolbarsFollowTheirDocumentsTheMenuAndTheHighlighters() {
        Harness h([](Tfopts& options) {
            PutToolbar(options, "Ext",
                       "<toolbar name=\"Ext\" source=\"ext.js\"><button name=\"Shout\" "
                       "action=\"Shout\"/></toolbar>");
            WriteFile(options.ProgramFolder() + "toolbars/Ext/ext.js",
                      "function Shout() { Quodex.ResultLog('shout'); }\n");
            PutToolbar(options, "Vbs",
                       "<toolbar name=\"Vbs\" source=\"ext.vbs\"><button name=\"Shout\" "
                       "action=\"Shout\"/></toolbar>");
            WriteFile(
                options.ProgramFolder() + "toolbars/Vbs/ext.vbs",
                "Sub Shout(arg)\r\n    ResultLog \"shout in \" & UCase(\"vbs\")\r\nEnd Sub\r\n");
            PutToolbar(options, "Sql", "<toolbar name=\"Sql\" highlighters=\"Python\\MySQL\"/>");
            PutToolbar(options, "Bad",
                       "<toolbar name=\"Bad\"><button name=\"b\" image=\"../Ext/ext.js\"/>"
                       "</toolbar>");
        });
        const std::string sql = h.MakeFile("q.sql", "select 1;\n");
        const std::string text = h.MakeFile("t.txt", "text\n");
        h.Docs().OpenDocument(sql, true);
        QVERIFY(Shown(h, "Sql"));  // "SQL" is found in "Python\MySQL\"
        QVERIFY(!Toolbars(h).MenuEntry("Sql")->isChecked());
        h.Docs().OpenDocument(text, true);
        QVERIFY(!Shown(h, "Sql"));
        Toolbars(h).MenuEntry("Ext")->trigger();
        QVERIFY(Shown(h, "Ext"));
        h.Docs().StepTab(-1);  // back to q.sql: its own toolbar, and the menu's
        QVERIFY(Shown(h, "Sql"));
        QVERIFY(Shown(h, "Ext"));
        QVERIFY(Toolbars(h).MenuEntry("Ext")->isChecked());

        // An external toolbar's button runs its procedure of the toolbar's script.
        Toolbars(h).Bar("Ext")->actions().at(0)->trigger();
        QCOMPARE(h.ResultsText(), QString("shout"));
        // The same from a VBScript toolbar script.
        Toolbars(h).MenuEntry("Vbs")->trigger();
        Toolbars(h).Bar("Vbs")->actions().at(0)->trigger();
        QCOMPARE(h.ResultsText(), QString("shout in VBS"));
        Toolbars(h).MenuEntry("Vbs")->trigger();

        // An icon that leads out of the toolbar's folder: the toolbar is not shown.
        Toolbars(h).MenuEntry("Bad")->trigger();
        QVERIFY(!Toolbars(h).Bar("Bad"));
        QVERIFY(h.MessageTexts().last().startsWith(
            "The icon \"../Ext/ext.js\" of the button \"b\" is outside the toolbar's folder"));

        // A tie added on the page shows the toolbar with the next document of that highlighter.
        OnToolbarsPage(h, [&](ToolbarsPage& page) {
            page.List().setCurrentRow(page.List().row(page.List().findItems("Ext", {}).front()));
            h.dialogRunner.On<SelectHighlighterDialog>([](SelectHighlighterDialog& d) {
                d.List().setCurrentItem(d.List().findItems("Perl", Qt::MatchExactly).front());
                return true;
            });
            h.dialogRunner.On<ManageListDialog>([](ManageListDialog& d) {
                d.Add();
                d.Add();  // already there: no second entry
                return d.List().count() == 1;
            });
            page.EditHighlighters();
            QCOMPARE(page.Edited()->Highlighters(), std::vector<std::string>{"Perl"});
        });
        // Reading the toolbars again keeps what was visible visible, now from the menu.
        QVERIFY(Toolbars(h).MenuEntry("Sql")->isChecked());
        QVERIFY(Toolbars(h).MenuEntry("Ext")->isChecked());
        Toolbars(h).MenuEntry("Sql")->trigger();  // off
        Toolbars(h).MenuEntry("Ext")->trigger();
        h.Docs().OpenDocument(h.MakeFile("p.pl", "print 1;\n"), true);
        QVERIFY(Shown(h, "Ext"));
        QVERIFY(!Shown(h, "Sql"));
    }
};

QTEST_MAIN(UserToolbarsTest)
#include "user_toolbars_test.moc"
