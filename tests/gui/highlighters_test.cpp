// Documents coloured by their type on the real window: the highlighter each file gets, the
// styles it draws, Select Highlighter with its stored choice, Highlighter On across tabs, and
// Run File's console output in Results.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerjavascript.h>

#include <sys/stat.h>
#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "app/command_ids.h"
#include "app/status_panels.h"
#include "automation/result_tool.h"
#include "automation/script_commands.h"
#include "automation/script_runner.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "highlighters/editor_completion.h"
#include "highlighters/select_highlighter_dialog.h"
#include "options/ini_file.h"

using quodex::gui::SelectHighlighterDialog;
using quodex::gui::TextEditor;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;

namespace {

// The style of the byte at position once everything is coloured.
int StyleAt(TextEditor& editor, long position) {
    // Scintilla colours text only as it is needed, so the whole document, from 0 to the end (-1),
    // is coloured before a style is read. The typed arguments pick the right overload of
    // SendScintilla.
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    return static_cast<int>(
        editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

// Gives the byte offset of the first match, as Scintilla counts in bytes. The search text must
// therefore single out its place: "ERROR inside" finds the second ERROR where "ERROR" alone finds
// the first.
long PositionOf(TextEditor& editor, const char* text) {
    return static_cast<long>(editor.Bytes().find(text));
}

// The text is empty while the document has no highlighter.
QString StatusName(Harness& h) {
    return h.Window().Status().HighlighterText();
}

// The result of mkdir is ignored, so a folder that already exists is no obstacle. The slash at the
// end lets callers append a file name.
std::string UserHighlighterFolder(Harness& h) {
    const std::string folder = h.home->Path() + "Highlighters/";
    ::mkdir(folder.c_str(), 0777);
    return folder;
}

}  // namespace

// The tests run on a Harness of their own, so a stored choice or a definition file in the home
// folder does not reach the next test.
class HighlightersTest : public QObject {
    Q_OBJECT
  private slots:
    void AFileIsColouredByTheHighlighterOfItsExtension() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(
            h.MakeFile("main.js", "// note\r\nvar s = \"text\";\r\nreturn 42;\r\n"), false));
        // One editor serves all the tabs, so this reference stays good when another document is
        // opened.
        TextEditor& e = h.Editor();
        // What is shown is coloured when painted, without colouring the whole block first.
        e.viewport()->repaint();
        // Line one takes 7 characters and 2 for its line break, so "var" starts at 9 and position
        // 10 is its 'a'. This has to come before the first StyleAt, which colours the whole text
        // and would hide a paint that did not.
        QTRY_COMPARE(int(e.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, 10UL)),
                     int(QsciLexerCPP::Keyword));
        QCOMPARE(StatusName(h), QString("JScript"));
        // The JavaScript lexer is derived from the C++ one, which is why the styles below carry
        // the names of QsciLexerCPP.
        QVERIFY(qobject_cast<QsciLexerJavaScript*>(e.lexer()));
        // In the editor's font, whatever the lexer's own.
        QCOMPARE(e.lexer()->font(QsciLexerCPP::Keyword).family(), e.TextFont().family());
        QCOMPARE(e.lexer()->font(QsciLexerCPP::Default).pointSize(), e.TextFont().pointSize());
        QVERIFY(h.Window().Commands().Action(quodex::gui::cmd::kHighlighterOn)->isChecked());
        QCOMPARE(StyleAt(e, PositionOf(e, "note")), int(QsciLexerCPP::CommentLine));
        QCOMPARE(StyleAt(e, PositionOf(e, "var")), int(QsciLexerCPP::Keyword));
        QCOMPARE(StyleAt(e, PositionOf(e, "text")), int(QsciLexerCPP::DoubleQuotedString));
        QCOMPARE(StyleAt(e, PositionOf(e, "42")), int(QsciLexerCPP::Number));

        // A text file stays plain: its extension is in the ignore list.
        QVERIFY(h.Window().OpenDocument(h.MakeFile("notes.txt", "var x\r\n"), false));
        // No lexer at all, so the colours of the document shown before cannot linger.
        QCOMPARE(e.lexer(), nullptr);
        QCOMPARE(StatusName(h), QString());
        QVERIFY(!h.Window().Commands().Action(quodex::gui::cmd::kHighlighterOn)->isChecked());
    }

    void AwkAndUserHighlightersColourFromTheirDefinitions() {
        // The user highlighter is there before the window starts, so the cache lists it.
        Harness h([](quodex::Tfopts& options) {
            // This runs before the window is built, while the AWK definition below is written
            // after it but before a document needs it.
            const std::string folder = options.ProgramFolder() + "Highlighters/";
            ::mkdir(folder.c_str(), 0777);
            // The extension is given in capitals and still has to match run.out.
            WriteFile(folder + "Logs.hgl",
                      "[Highlighter]\nName=Server Logs\nExtensions=OUT\n[Keywords]\n"
                      "Levels=ERROR\n[Comments]\nBlock=/* */\n");
        });
        ::mkdir((h.home->Path() + "syntax").c_str(), 0777);
        WriteFile(h.home->Path() + "syntax/AWK.hgl",
                  ReadFile(std::string(QUODEX_DATA_DIR) + "syntax/AWK.hgl"));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("sum.awk", "BEGIN { n = length($0) } # c\r\n"),
                                        false));
        TextEditor& e = h.Editor();
        QCOMPARE(StatusName(h), QString("AWK"));
        // Keyword groups follow the fixed kinds: Keywords is style 5, Functions 6.
        QCOMPARE(StyleAt(e, PositionOf(e, "BEGIN")), 5);
        QCOMPARE(StyleAt(e, PositionOf(e, "length")), 6);
        // Style 1 is the comment style, for AWK's line comments here and for the block comments
        // below.
        QCOMPARE(StyleAt(e, PositionOf(e, "# c")), 1);

        // A block comment opened on one line colours the next, and closing it gives the rest
        // back.
        QVERIFY(h.Window().OpenDocument(
            h.MakeFile("run.out", "ERROR /* open\r\nERROR inside\r\nshut */ ERROR\r\n"), false));
        QCOMPARE(StatusName(h), QString("Server Logs"));
        QCOMPARE(StyleAt(e, PositionOf(e, "ERROR /*")), 5);
        QCOMPARE(StyleAt(e, PositionOf(e, "inside")), 1);
        // ERROR is a keyword, but inside the comment that began on the line above it must not be
        // coloured as one.
        QCOMPARE(StyleAt(e, PositionOf(e, "ERROR inside")), 1);
        QCOMPARE(StyleAt(e, PositionOf(e, "shut")), 1);
        // The leading space and the line break single out the third ERROR, and adding 1 steps over
        // the space to its first letter.
        QCOMPARE(StyleAt(e, PositionOf(e, " ERROR\r\n") + 1), 5);
        // Typing the opening marker on the last line colours what follows it.
        e.MoveCaretTo(PositionOf(e, " ERROR\r\n"));
        h.Type("/*");
        QCOMPARE(StyleAt(e, PositionOf(e, " ERROR\r\n") + 1), 1);
    }

    void AChosenHighlighterIsKeptForTheExtensionWhenAsked() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("script.xyz", "int x;\r\n"), false));
        // No highlighter claims .xyz, so the document starts plain.
        QCOMPARE(h.Editor().lexer(), nullptr);
        QStringList offered;
        h.dialogRunner.On<SelectHighlighterDialog>([&](SelectHighlighterDialog& d) {
            for (int i = 0; i < d.List().count(); ++i)
                offered << d.List().item(i)->text();
            d.List().setCurrentItem(d.List().findItems("C++", Qt::MatchExactly).front());
            // Returning true accepts the dialog, so a wrong title would cancel it and the checks
            // below would fail.
            return d.windowTitle() == "Select Highlighter";
        });
        // The question comes up inside the trigger, so its answer is queued first.
        h.ui.QueueAnswer(quodex::Answer::Yes);
        h.Trigger(quodex::gui::cmd::kSelectHighlighter);
        QCOMPARE(offered.size(), 19);
        QCOMPARE(offered.front(), QString("JavaScript"));
        QCOMPARE(h.MessageTexts(),
                 QStringList{"Do you want to always use this highlighter for this file type?"});
        QVERIFY(qobject_cast<QsciLexerCPP*>(h.Editor().lexer()));
        // The list shows "C++", but the status panel and the settings use the name CPlusPlus.
        QCOMPARE(StatusName(h), QString("CPlusPlus"));
        quodex::IniFile config(h.options->ConfigPath());
        QCOMPARE(config.ReadString("HighlighterFiles", ".xyz", ""), std::string("C++"));
        // The new extension is added to the pattern after the bar. The description before it stays
        // as it was.
        QCOMPARE(config.ReadString("Settings", "CPlusPlus_DefaultFilter", ""),
                 std::string("C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp;*.xyz"));

        // The stored choice applies to another file with this extension, with no dialog and no
        // further question.
        QVERIFY(h.Window().OpenDocument(h.MakeFile("b.xyz", "int y;\r\n"), false));
        QCOMPARE(StatusName(h), QString("CPlusPlus"));
    }

    void HighlightingSwitchedOffComesBackWithTheTab() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("a.c", "int a;\r\n"), false));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("b.txt", "plain\r\n"), false));
        // Opening b.txt left its tab in front, so a.c has to be shown again before the command can
        // act on it.
        h.Docs().SwitchToTab(0);
        QAction* on = h.Window().Commands().Action(quodex::gui::cmd::kHighlighterOn);
        on->trigger();
        QVERIFY(!on->isChecked());
        QCOMPARE(h.Editor().lexer(), nullptr);
        QCOMPARE(StatusName(h), QString());
        h.Docs().SwitchToTab(1);
        QCOMPARE(h.Editor().lexer(), nullptr);
        // The switch is not kept with the tab: showing a.c again picks the highlighter from its
        // extension once more.
        h.Docs().SwitchToTab(0);
        QVERIFY(on->isChecked());
        QVERIFY(qobject_cast<QsciLexerCPP*>(h.Editor().lexer()));
        QCOMPARE(StatusName(h), QString("CPlusPlus"));
    }

    void TheTypingAidsFollowTheShownDocumentsHighlighter() {
        Harness h;
        ::mkdir((h.home->Path() + "syntax").c_str(), 0777);
        // The file name ends in the highlighter's name, and that ties the templates to it. It has
        // to exist before the C file is opened.
        WriteFile(h.home->Path() + "syntax/AutoComCPlusPlus.acp", "[for | loop]\nfor (|) {}\n");
        auto* aids = h.Editor().findChild<quodex::gui::EditorCompletion*>();
        QVERIFY(aids);
        QVERIFY(h.Window().OpenDocument(h.MakeFile("a.c", "int a;\r\n"), false));
        QCOMPARE(aids->Templates().size(), std::size_t(1));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("b.txt", "text\r\n"), false));
        // The text file has no highlighter, so the template from the C document must go and not
        // stay on offer.
        QVERIFY(aids->Templates().empty());
        QCOMPARE(aids->TriggerLength(), 0);
        h.Docs().SwitchToTab(0);
        QCOMPARE(aids->Templates().size(), std::size_t(1));
    }

    void AScriptSetsTheHighlighterOfANewDocumentByAFileName() {
        Harness h;
        // Only the extension of page.css matters, as no such file is made. The new document has no
        // name of its own to choose by.
        const std::string macro =
            h.MakeFile("colour.js", "function Run() { New(); SetHighlighter('page.css'); }");
        auto* scripts = h.Window().findChild<quodex::gui::ScriptCommands*>("scriptCommands");
        QVERIFY(scripts);
        QVERIFY(scripts->Runner().RunFile(macro, "Run", false, 1, ""));
        // Setting the highlighter by a file name must not give the document that name.
        QVERIFY(h.Docs().Current()->IsNewFile());
        QCOMPARE(StatusName(h), QString("CStylesheets"));
    }

    void RunFileShowsAConsoleProgramsOutputInResults() {
        Harness h;
        // Written after the window started, so the dialog has to find a definition that was not
        // there at the start.
        WriteFile(UserHighlighterFolder(h) + "Shell.hgl",
                  "[Highlighter]\nName=Shell\nExtensions=SH\n");
        QVERIFY(h.options->WriteSetting("Shell", "EXEFILE", "/bin/sh"));
        // The script path contains a space and appears once in quotes and once without. Both must
        // stay one argument: sh takes the first as the script, which leaves "a b;c" and the path,
        // so $# is 2.
        QVERIFY(h.options->WriteSetting("Shell", "EXEFILEPAR", "\"%1\" \"a b;c\" %1"));
        QVERIFY(h.options->WriteSettingBool("Shell", "EXEFILEDOS", true));
        const std::string script =
            h.MakeFile("my run.sh", "echo one\r\necho \"arg=$1\"\r\necho \"n=$#\"\r\n");
        h.dialogRunner.On<SelectHighlighterDialog>([](SelectHighlighterDialog& d) {
            d.List().setCurrentItem(d.List().findItems("Shell", Qt::MatchExactly).front());
            return true;
        });
        QVERIFY(h.Window().OpenDocument(script, false));
        // The answer No uses the highlighter for this document without storing it for the
        // extension.
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger(quodex::gui::cmd::kSelectHighlighter);
        QCOMPARE(StatusName(h), QString("Shell"));
        h.Trigger(quodex::gui::cmd::kRunFile);
        auto* results = h.Window().findChild<quodex::gui::TdResultTool*>();
        QVERIFY(results);
        // The program runs beside the window, so the test waits for its last line of output. Once
        // that is there, the earlier lines are too.
        QTRY_VERIFY(results->Text().contains("n=2"));
        // The argument arrives whole: neither its space nor its semicolon may split it or end the
        // command.
        QCOMPARE(results->Text().split('\n', Qt::SkipEmptyParts),
                 QStringList({"one", "arg=a b;c", "n=2"}));
    }
};

QTEST_MAIN(HighlightersTest)
#include "highlighters_test.moc"
