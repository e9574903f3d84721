// The options window's Files page on the real window: the highlighter rows, adding a user
// highlighter, editing a built-in's extensions and colours, the run and help settings and the
// association of file types.
#include <Qsci/qscilexer.h>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/command_ids.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "highlighters/files_page.h"
#include "highlighters/highlight_color_dialog.h"
#include "options/ini_file.h"
#include "options/options_dialog.h"

using quodex::gui::FilesPage;
using quodex::gui::HighlightColorDialog;
using quodex::gui::OptionsDialog;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::TempDir;
using quodex::testing::WriteFile;

namespace {

// Presses the first button whose text is exactly the caption. The click runs its handler before
// returning, so any input or answer the handler asks for must be queued beforehand.
void Click(FilesPage& page, const char* caption) {
    for (auto* button : page.findChildren<QPushButton*>())
        if (button->text() == caption) {
            button->click();
            return;
        }
    qFatal("no button %s", caption);
}

// Makes the row current, which is what the page's buttons work on. A wrong name ends the run here
// instead of letting a later click act on another row.
void SelectRow(FilesPage& page, const QString& name) {
    auto found = page.List().findItems(name, Qt::MatchExactly, 0);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(name));
    page.List().setCurrentItem(found.front());
}

// A missing row gives "-", which can't be mistaken for a row whose extensions are empty.
QString Extensions(FilesPage& page, const QString& name) {
    auto found = page.List().findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? QString("-") : found.front()->text(1);
}

// Opens Options, runs step on the Files page, and answers OK.
void OnFilesPage(Harness& h, const std::function<void(FilesPage&)>& step) {
    // The handler is registered before the command, since the trigger opens the dialog and runs
    // the handler inside it. When OnFilesPage returns, Commit() has run and the files on disk can
    // be checked.
    h.dialogRunner.On<OptionsDialog>([&](OptionsDialog& d) {
        d.Pages()->setCurrentWidget(d.Files());
        // The rows are filled on demand, so this has to come before step looks for any of them.
        d.Files()->FillOnce();
        // A failed check inside step leaves only the step's own lambda; Commit() still runs after
        // it.
        step(*d.Files());
        return d.Commit();
    });
    h.Trigger(quodex::gui::cmd::kOptions);
}

}  // namespace

// The tests check the page while Options is open and the stored files after OnFilesPage has
// returned, because committing the dialog comes between the two.
class FilesPageTest : public QObject {
    Q_OBJECT
  private slots:
    void RowsAddingAHighlighterAndEditingExtensions() {
        Harness h;
        WriteFile(h.home->Path() + "NoName.hgl",
                  ReadFile(std::string(QUODEX_DATA_DIR) + "NoName.hgl"));
        OnFilesPage(h, [&](FilesPage& page) {
            QCOMPARE(page.List().topLevelItemCount(), 19);
            QCOMPARE(page.List().headerItem()->text(0), QString("Highlighter"));
            QCOMPARE(page.List().headerItem()->text(1), QString("File extensions"));
            QCOMPARE(Extensions(page, "C++"), QString("*.c;*.cpp;*.h;*.hpp"));

            // No row is current yet, so each of the four buttons must refuse with the same
            // message.
            for (const char* needsRow :
                 {"Edit Colors", "Edit Completion", "Execution", "Help File"})
                Click(page, needsRow);
            QCOMPARE(h.MessageTexts(), QStringList(4, "You must select a highlighter first"));
            // Forgets those four messages, so that the later comparison sees only the one about
            // the duplicate name.
            h.ui.Clear();

            h.ui.QueueInput(std::string("Logs"));
            Click(page, "Add Highlighter");
            QCOMPARE(page.List().topLevelItemCount(), 20);
            // The same name a second time is refused with a message; the first Logs row is the one
            // edited below.
            h.ui.QueueInput(std::string("Logs"));
            Click(page, "Add Highlighter");
            QCOMPARE(h.MessageTexts(),
                     QStringList{"A highlighter with the name Logs has already been defined"});

            // A user highlighter's extensions are stored in its file, as typed in the row.
            h.ui.QueueInput(std::string("*.log; *.out"));
            page.EditExtensions(page.List().findItems("Logs", Qt::MatchExactly, 0).front());
            QCOMPARE(Extensions(page, "Logs"), QString("*.log; *.out"));
            // A built-in's filter follows, its description too.
            h.ui.QueueInput(std::string("*.pl;*.PM|"));
            // The typed text is normalised for the row: the semicolon turns into a comma and the
            // closing bar is dropped, giving "*.pl,*.PM". The case of PM is kept.
            page.EditExtensions(page.List().findItems("Perl", Qt::MatchExactly, 0).front());
            QCOMPARE(Extensions(page, "Perl"), QString("*.pl,*.PM"));
        });
        const std::string hgl = h.home->Path() + "Highlighters/Logs.hgl";
        QVERIFY(FileExists(hgl));
        const std::string text = ReadFile(hgl);
        QVERIFY(text.find("Name=Logs") != std::string::npos);
        // The file keeps bare extensions parted by a space: "*.log; *.out" is stored as "log out".
        QVERIFY(text.find("Extensions=log out") != std::string::npos);
        // The new file was opened for editing, and the cache lists it.
        QCOMPARE(h.Docs().Current()->Filename(), hgl);
        QVERIFY(ReadFile(h.home->Path() + "highlighters.cache").find(hgl) != std::string::npos);
        quodex::IniFile config(h.options->ConfigPath());
        // The filter holds the patterns twice, with a comma in the description and with a
        // semicolon in the part after the bar.
        QCOMPARE(config.ReadString("Settings", "Perl_DefaultFilter", ""),
                 std::string("Perl Files (*.pl,*.PM)|*.pl;*.PM"));
    }

    void ColoursOfABuiltInAreEditedAndKeptOrUndone() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("a.c", "/* x */\r\n"), false));
        // This pointer is used through both rounds, which relies on the editor keeping the same
        // lexer object; the last check of the test confirms it.
        QsciLexer* lexer = h.Editor().lexer();
        QVERIFY(lexer);
        const QColor before = lexer->color(1);
        const std::string syn = h.home->Path() + "syntax/SyntaxCPlusPlus.syn";
        QString caption;
        // Makes the same edits in both rounds and differs only in the result given to the dialog:
        // false undoes them, true keeps them. The attribute is chosen first, so that colour and
        // style go to "C comment".
        auto pickRed = [&](HighlightColorDialog& d, bool ok) {
            caption = d.windowTitle();
            d.Attributes().setCurrentItem(
                d.Attributes().findItems("C comment", Qt::MatchExactly).front());
            d.PickColor(9, false);
            d.Styles().item(0)->setCheckState(Qt::Checked);
            return ok;
        };
        h.dialogRunner.On<HighlightColorDialog>(
            [&](HighlightColorDialog& d) { return pickRed(d, false); });
        OnFilesPage(h, [&](FilesPage& page) {
            SelectRow(page, "C++");
            Click(page, "Edit Colors");
        });
        QCOMPARE(caption, QString("Highlight Editor - C++"));
        // Options itself was answered OK, yet the cancelled colour dialog leaves the lexer's style
        // 1 as it was.
        QCOMPARE(lexer->color(1), before);
        QVERIFY(!lexer->font(1).bold());

        // Takes the place of the cancelling handler for the second round.
        h.dialogRunner.On<HighlightColorDialog>(
            [&](HighlightColorDialog& d) { return pickRed(d, true); });
        OnFilesPage(h, [&](FilesPage& page) {
            SelectRow(page, "C++");
            Click(page, "Edit Colors");
        });
        QCOMPARE(lexer->color(1), QColor(255, 0, 0));
        QVERIFY(lexer->font(1).bold());
        quodex::IniFile colors(syn);
        // The colour is stored with red in the lowest byte, so pure red, QColor(255, 0, 0), is
        // 255; with red in the highest byte it would be 16711680.
        QCOMPARE(colors.ReadInteger("C comment", "Foreground", 0), 255);
        // The one ticked style, bold, is stored as 1.
        QCOMPARE(colors.ReadInteger("C comment", "Style", 0), 1);
        QCOMPARE(h.Editor().lexer(), lexer);
    }

    void RunAndHelpSettingsAndAssociations() {
        TempDir xdg;
        // Both variables are set before the Harness exists and hold for the whole process, so the
        // association files go to the temporary folder and not to the user's own.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(xdg / "data"));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(xdg / "config"));
        Harness h;
        OnFilesPage(h, [&](FilesPage& page) {
            SelectRow(page, "MS-DOS Batch");
            // Execution takes a file, then the parameters, then a yes or no, each from its own
            // queue. They end up in EXEFILE, EXEFILEPAR and EXEFILEDOS, where Yes is stored as 1.
            h.dialogs.opens.push_back({"/usr/bin/run me"});
            h.ui.QueueInput(std::string("\"%1\" -x"));
            h.ui.QueueAnswer(quodex::Answer::Yes);
            Click(page, "Execution");
            h.dialogs.opens.push_back({"/usr/bin/man"});
            // Stands for a cancelled parameter box. The help file is stored even so, with empty
            // parameters.
            h.ui.QueueInput(std::nullopt);
            Click(page, "Help File");
            // All the highlighters' types, then no plain text.
            h.ui.QueueAnswer(quodex::Answer::All);
            h.ui.QueueAnswer(quodex::Answer::No);
            Click(page, "Association Files");
        });
        QCOMPARE(h.dialogs.titles,
                 (std::vector<std::string>{"Select Executable File", "Select Help File"}));
        quodex::IniFile config(h.options->ConfigPath());
        QCOMPARE(config.ReadString("Batch", "EXEFILE", ""), std::string("/usr/bin/run me"));
        QCOMPARE(config.ReadString("Batch", "EXEFILEPAR", ""), std::string("\"%1\" -x"));
        QCOMPARE(config.ReadString("Batch", "EXEFILEDOS", ""), std::string("1"));
        QCOMPARE(config.ReadString("Batch", "HELPFILE", ""), std::string("/usr/bin/man"));
        // The default "-" would come back if the key were missing, so an empty result shows that
        // it was written.
        QCOMPARE(config.ReadString("Batch", "HELPFILEPAR", "-"), std::string(""));
        const std::string list = ReadFile(xdg / "config/mimeapps.list");
        QVERIFY(list.find("text/css=quodex.desktop;") != std::string::npos);
        // The No must keep plain text out of the list, although text/css was added in the same
        // click.
        QVERIFY(list.find("text/plain") == std::string::npos);
        QCOMPARE(h.MessageTexts().back(), QString("Would you like to associate text file too"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_MAIN(FilesPageTest)
#include "files_page_test.moc"
